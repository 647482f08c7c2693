/*
 * Runs ChooseColours in every dither mode on full screens with the standard palette. It checks
 * that exact palette colours stay as they are, that transparency gives index 0, that flat greys
 * keep their mean light, and that greys next to strong colours get no coloured dots.
 */
#include "dither.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "palette.h"

namespace picture_tool {
namespace {

constexpr int kW = 640, kH = 480;
constexpr Dither kAll[] = {Dither::kNone, Dither::kOrdered, Dither::kDiffusion, Dither::kForClips};

TEST(DitherTest, ColoursOfThePaletteStayAsTheyAre) {
  const Palette palette = StandardPalette();
  ScreenImage screen = BlackScreen();
  std::vector<uint8_t> expected(kW * kH);
  for (int i = 0; i < kW * kH; ++i) {
    // Bands 30 rows high and 40 columns wide cycle through (band row + band column) mod 16, so
    // every index appears many times.
    expected[i] = static_cast<uint8_t>((i / kW / 30 + i % kW / 40) % 16);
    screen.colours[i] = palette.shown[expected[i]];
  }
  for (Dither d : kAll) EXPECT_EQ(ChooseColours(screen, palette.shown, d), expected) << int(d);
}

TEST(DitherTest, TransparentPixelsAreColourZero) {
  const Palette palette = StandardPalette();
  ScreenImage screen = BlackScreen();
  for (int i = 0; i < kW * kH; ++i) {
    screen.colours[i] = palette.shown[15];
    screen.transparent[i] = (i % kW) < 100;
  }
  for (Dither d : kAll) {
    const std::vector<uint8_t> out = ChooseColours(screen, palette.shown, d);
    EXPECT_EQ(out[5 * kW + 50], 0) << int(d);
    EXPECT_EQ(out[5 * kW + 500], 15) << int(d);
  }
}

TEST(DitherTest, ShadesBetweenColoursKeepTheirLightOnAverage) {
  const Palette palette = StandardPalette();
  for (float level : {0.01f, 0.05f, 0.2f, 0.5f}) {
    ScreenImage screen = BlackScreen();
    for (Linear& c : screen.colours) c = {level, level, level};
    for (Dither d : {Dither::kOrdered, Dither::kDiffusion}) {
      const std::vector<uint8_t> out = ChooseColours(screen, palette.shown, d);
      double light = 0;
      for (uint8_t i : out) light += palette.shown[i].g;
      // Diffusion keeps the light exactly; the ordered pattern only roughly.
      const double tolerance = d == Dither::kDiffusion ? 0.05 : 0.5;
      EXPECT_NEAR(light / out.size(), level, level * tolerance) << level << " " << int(d);
    }
  }
}

// These are the indices this test counts as greys in the standard palette.
bool IsGreyIndex(uint8_t i) { return i == 0 || i == 8 || i == 7 || i == 15; }

TEST(DitherTest, GreysStayGreyBesideColours) {
  const Palette palette = StandardPalette();
  // Left: every grey, with a little noise; right: strong colours whose error
  // diffusion would carry into the greys.
  ScreenImage screen = BlackScreen();
  uint32_t seed = 1;
  for (int i = 0; i < kW * kH; ++i) {
    const int x = i % kW, y = i / kW;
    // A linear congruential generator with a fixed seed makes the noise the same on every run. Its
    // top byte adds at most ±0.025 to the grey.
    seed = seed * 1664525u + 1013904223u;
    const float grey = std::clamp(y / float(kH) + ((seed >> 24) / 255.f - 0.5f) * 0.05f, 0.f, 1.f);
    screen.colours[i] = x < 320 ? Linear{grey, grey, grey}
                                : Linear{0.9f * (x % 3 == 0), 0.3f + 0.4f * (y % 2), 0.6f};
  }
  for (Dither d : kAll) {
    const std::vector<uint8_t> out = ChooseColours(screen, palette.shown, d);
    int chromatic = 0, greys = 0;
    for (int i = 0; i < kW * kH; ++i)
      if (i % kW < 320)
        chromatic += !IsGreyIndex(out[i]);
      else
        greys += IsGreyIndex(out[i]);
    EXPECT_EQ(chromatic, 0) << int(d);
    // This upper bound catches a mode that keeps the greys clean only by making the coloured half
    // grey as well.
    EXPECT_LT(greys, kW * kH / 4) << "the colours became grey too " << int(d);
  }
}

}  // namespace
}  // namespace picture_tool
