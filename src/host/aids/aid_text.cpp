/*
 * Draws each character as a grid of filled unit-sized squares, one for each set bit of its 8x8
 * glyph.
 */
#include "host/aids/aid_text.h"

#include "pc/video/font8x8.h"

namespace host {

void DrawAidText(std::string_view text, int x, int y, int unit, uint32_t colour, const Target& t) {
  for (unsigned char ch : text) {
    const uint8_t* glyph = pc::Glyph(ch);
    for (int row = 0; row < kAidGlyph; ++row)
      for (int col = 0; col < kAidGlyph; ++col)
        if (glyph[row] & (0x80 >> col)) {
          const int gx = x + col * unit, gy = y + row * unit;
          FillRect(t, gx, gy, gx + unit, gy + unit, colour);
        }
    x += kAidGlyph * unit;
  }
}

}  // namespace host
