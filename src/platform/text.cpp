/*
 * Draws strings in the fixed 8x8 font, one glyph width per character, and reports text sizes from
 * that glyph size.
 */
#include "pc/video/font8x8.h"
#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/pixel.h"

namespace {
constexpr int kGlyph = pc::kGlyphSize;
}

void OutTextXY(int16_t x, int16_t y, const std::string& text) {
  RequireGraphics();
  int gx = x;
  for (unsigned char ch : text) {
    const uint8_t* glyph = pc::Glyph(ch);
    for (int row = 0; row < kGlyph; ++row) {
      uint8_t bits = glyph[row];
      for (int col = 0; bits; ++col, bits = static_cast<uint8_t>(bits << 1))
        if (bits & 0x80) Plot(gx + col, y + row, Graph.Color, false);
    }
    gx += kGlyph;
  }
  ScreenTouched();
}

// For example, "Save bitmap" has 11 characters, giving 88 pixels.
uint16_t TextWidth(const std::string& text) { return static_cast<uint16_t>(kGlyph * text.size()); }

uint16_t TextHeight(const std::string&) { return kGlyph; }
