#pragma once

// The 16 colours of a picture: as its header holds them and as the VGA shows
// them (each header byte shifted right by 2 into the 6-bit DAC).

#include <array>
#include <cstdint>

#include "colour.h"

namespace picture_tool {

struct Palette {
  std::array<uint8_t, 48> header{};  // red, green, blue for indices 0..15
  std::array<Linear, 16> shown{};    // the colours the screen shows, linear
};

// Returns the palette whose header holds `header`.
Palette PaletteFromHeader(const std::array<uint8_t, 48>& header);

// Returns the standard 16 colours in the standard order.
Palette StandardPalette();

}  // namespace picture_tool
