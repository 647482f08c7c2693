/*
 * Tests that OutTextXY draws only a glyph's lit pixels in copy mode, checks the text metrics, and
 * checks that the palette calls load exactly the DAC entries and palette registers given.
 */
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "platform/graph_test_util.h"
#include "support/scripted_host.h"

using graph_test::At;
using graph_test::RunInGraphics;
using testing_support::ScriptedHost;

namespace {

TEST(TextTest, GlyphSetsOnlyItsLitPixels) {
  // 'A' of the 8x8 code page 437 font.
  const uint8_t glyph[8] = {0x38, 0x6c, 0xc6, 0xfe, 0xc6, 0xc6, 0xc6, 0x00};
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 60, 40);
    SetColor(12);
    // In XOR mode lit pixels would read 5 ^ 12 = 9, so expecting 12 proves copy mode.
    SetWriteMode(XORPut);  // text is drawn in copy mode all the same
    OutTextXY(13, 21, "AA");
    for (int ch = 0; ch < 2; ++ch)
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
          bool lit = (glyph[row] << col) & 0x80;
          EXPECT_EQ(At(13 + 8 * ch + col, 21 + row), lit ? 12 : 5)
              << ch << " " << col << "," << row;
        }
    // The pixel just left of the first glyph (x 12) and just right of the second (13 + 16 = 29)
    // keep the fill colour 5.
    EXPECT_EQ(At(12, 24), 5);
    EXPECT_EQ(At(29, 24), 5);
  });
  EXPECT_EQ(code, 0);
}

TEST(TextTest, Metrics) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("Save bitmap"), 88);
  EXPECT_EQ(TextHeight("Save bitmap"), 8);
}

TEST(PaletteTest, SetRGBPaletteLoadsTheDacRegister) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    SetRGBPalette(0, 63, 32, 0);
    SetRGBPalette(15, 1, 2, 3);
    // Index 200 lies within 0..255, so DAC entries beyond the 16 colours are accepted.
    SetRGBPalette(200, 4, 5, 6);
    EXPECT_EQ(pc::Pc().vga().dac(0), (pc::Rgb6{63, 32, 0}));
    EXPECT_EQ(pc::Pc().vga().dac(15), (pc::Rgb6{1, 2, 3}));
    EXPECT_EQ(pc::Pc().vga().dac(200), (pc::Rgb6{4, 5, 6}));
    // SetRGBPalette changes only the DAC, never the palette register.
    EXPECT_EQ(pc::Pc().vga().palette_register(15), 63);  // untouched
  });
  EXPECT_EQ(code, 0);
}

TEST(PaletteTest, SetAllPaletteLoadsRegistersAndSkipsMinusOne) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    PaletteType pal{16, {}};
    for (int i = 0; i < 16; ++i) pal.Colors[i] = static_cast<int8_t>(i);
    pal.Colors[6] = -1;
    // The value 40 is above 15 and is stored unmasked.
    pal.Colors[9] = 40;
    SetAllPalette(pal);
    for (int i = 0; i < 16; ++i) {
      int expected = i == 6 ? 20 : i == 9 ? 40 : i;  // 20: register 6's power-on value
      EXPECT_EQ(pc::Pc().vga().palette_register(i), expected) << i;
    }
    // Entry 0 was not -1, so the background is reset to 0.
    EXPECT_EQ(GetBkColor(), 0);

    PaletteType keep{16, {}};
    for (auto& c : keep.Colors) c = -1;
    // An all -1 palette changes no register, so register 9 keeps 40.
    SetAllPalette(keep);
    EXPECT_EQ(pc::Pc().vga().palette_register(9), 40);
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
