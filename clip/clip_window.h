#pragma once

// A clip in a window of its own: integer-scaled, colour 0 over a checkered
// background (or black), size and name in the title; Esc or closing the
// window ends it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace clip {

// What colour 0 shows: checks, as the see-through colour it is, or black.
enum class Background { kChecks, kBlack };

// Shows the clip until the window is closed; `scale` 0 picks the largest
// scale that fits the display. Returns an empty string, or what went wrong.
std::string ShowClip(const std::string& name, int width, int height,
                     const std::vector<uint8_t>& pixels, const std::array<uint32_t, 16>& colours,
                     int scale, Background background = Background::kChecks);

}  // namespace clip
