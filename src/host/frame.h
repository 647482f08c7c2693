#pragma once

#include <array>
#include <cstdint>

namespace pc {
class Vga;
}

namespace host {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kFramePixels = kFrameWidth * kFrameHeight;

// Returns the 32-bit XRGB colour that each colour index 0..15 shows through the
// palette registers and the DAC.
std::array<uint32_t, 16> ColourTable(const pc::Vga& vga);

// Fills `out` (kFramePixels, row after row) with the screen as 32-bit XRGB;
// all black while the display is switched off.
void ConvertFrame(const pc::Vga& vga, uint32_t* out);

}  // namespace host
