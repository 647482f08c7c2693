/*
 * Tests the planar-to-XRGB conversion in mode 0x12: bit order within plane bytes, colour lookup
 * through palette registers and DAC, a whole random screen against the Vga's own Pixel reading,
 * and all black with the display off.
 */
#include "host/frame/frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace {

uint32_t Xrgb(pc::Rgb6 c) {
  // Widens a 6-bit DAC level to 8 bits by repeating its top bits below: 32 gives 128 | 2 = 0x82,
  // 63 gives 0xFF.
  auto e = [](uint8_t v) { return uint32_t((v << 2) | (v >> 4)); };
  return e(c.r) << 16 | e(c.g) << 8 | e(c.b);
}

struct FrameTest : ::testing::Test {
  void SetUp() override {
    vga = std::make_unique<pc::Vga>();
    vga->SetMode(0x12);
  }
  std::vector<uint32_t> Convert() {
    // The sentinel fill shows up in any pixel ConvertFrame leaves unwritten.
    std::vector<uint32_t> out(pc::kScreenPixels, 0xDEADBEEF);
    host::ConvertFrame(*vga, out.data());
    return out;
  }
  std::unique_ptr<pc::Vga> vga;
};

TEST_F(FrameTest, PlaneBitsGiveColourIndexLeftmostPixelFirst) {
  // Plane p contributes bit p of the index; bit 7 of a byte is its leftmost pixel.
  struct Case {
    uint8_t planes[4];
    int expected[8];
  } cases[] = {
      {{0x80, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {{0, 0, 0, 0x01}, {0, 0, 0, 0, 0, 0, 0, 8}},
      {{0xFF, 0xFF, 0xFF, 0xFF}, {15, 15, 15, 15, 15, 15, 15, 15}},
      {{0xAA, 0xCC, 0xF0, 0x0F}, {7, 6, 5, 4, 11, 10, 9, 8}},
  };
  const auto colours = host::ColourTable(*vga);
  for (const Case& c : cases) {
    const int offset = 37 * pc::kBytesPerRow + 11;  // x 88..95, y 37
    for (int p = 0; p < 4; ++p) vga->plane(p)[offset] = c.planes[p];
    auto out = Convert();
    // Pixel 0 of the last case takes bit 7 of each plane, 1, 1, 1 and 0, which gives index 7.
    for (int px = 0; px < 8; ++px)
      EXPECT_EQ(out[37 * 640 + 88 + px], colours[c.expected[px]]) << "pixel " << px;
    EXPECT_EQ(out[37 * 640 + 87], colours[0]);
    EXPECT_EQ(out[37 * 640 + 96], colours[0]);
  }
}

TEST_F(FrameTest, DefaultPaletteShowsStandardColours) {
  const auto colours = host::ColourTable(*vga);
  EXPECT_EQ(colours[0], 0x000000u);
  EXPECT_EQ(colours[1], 0x0000AAu);
  EXPECT_EQ(colours[6], 0xAA5500u);  // brown, through palette register 20
  EXPECT_EQ(colours[8], 0x555555u);  // through palette register 56
  EXPECT_EQ(colours[15], 0xFFFFFFu);
}

TEST_F(FrameTest, ColoursGoThroughPaletteRegistersAndDac) {
  // Register 3 leads to DAC 40 while DAC entry 3 is changed for register 5, so colour 3 matches
  // only if the index goes through its register rather than straight to the DAC.
  vga->set_palette_register(3, 40);
  vga->set_dac(40, {1, 32, 63});
  vga->set_palette_register(5, 3);
  vga->set_dac(3, {10, 20, 30});
  const auto colours = host::ColourTable(*vga);
  EXPECT_EQ(colours[3], 0x0482FFu);  // 1 -> 04, 32 -> 82, 63 -> FF
  EXPECT_EQ(colours[5], Xrgb({10, 20, 30}));
}

TEST_F(FrameTest, WholeScreenMatchesPixelByPixel) {
  // The fixed seed keeps the random planes and palette the same on every run.
  std::mt19937 rng(7);
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < pc::kScreenHeight * pc::kBytesPerRow; ++i)
      vga->plane(p)[i] = static_cast<uint8_t>(rng());
  for (int i = 0; i < 16; ++i) {
    vga->set_palette_register(i, static_cast<uint8_t>(rng() & 0x3F));
    vga->set_dac(vga->palette_register(i),
                 {uint8_t(rng() & 63), uint8_t(rng() & 63), uint8_t(rng() & 63)});
  }
  auto out = Convert();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int idx = vga->Pixel(x, y);
      ASSERT_EQ(out[y * 640 + x], Xrgb(vga->dac(vga->palette_register(idx)))) << x << "," << y;
    }
}

TEST_F(FrameTest, DisplayOffIsAllBlack) {
  // 38400 bytes is one plane of 640 x 480 pixels at eight a byte; with every plane bit set the
  // pixels hold a non-zero index, yet must still come out black.
  for (int p = 0; p < 4; ++p) std::fill(vga->plane(p), vga->plane(p) + 38400, 0xFF);
  vga->set_display_enabled(false);
  auto out = Convert();
  for (uint32_t px : out) ASSERT_EQ(px, 0u);
}

}  // namespace
