#pragma once

// The PC's 8x8 character font: code page 437 in 8 rows of 8 pixels, for the
// program's text in graphics mode and the window's own text alike.

#include <cstdint>

namespace pc {

// Pixels a glyph is wide and high.
constexpr int kGlyphSize = 8;

// Returns the 8 rows of `code`'s glyph, top row first, the leftmost pixel in bit 7.
const uint8_t* Glyph(uint8_t code);

}  // namespace pc
