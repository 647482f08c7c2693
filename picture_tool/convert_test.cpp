/*
 * Tests the conversion end to end through the PCX bytes, and PlaceOnScreen on its own through the
 * screen colours. Flat builds single-colour images. Indexes decodes the 4-plane run-length data
 * back into one index per pixel, so each test can check what would be shown.
 */
#include "convert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pcx_layout/pcx_layout.h"

namespace picture_tool {
namespace {

// These constants assume the screen is 640x480.
constexpr int kW = 640, kH = 480;

RgbaImage Flat(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  RgbaImage image{width, height, {}};
  // Each pixel adds four bytes. With the default alpha of 255, the image is fully opaque.
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, a});
  return image;
}

// Returns the colour indices of the 4-plane picture `pcx`.
std::vector<uint8_t> Indexes(const std::vector<uint8_t>& pcx) {
  std::vector<uint8_t> out(kW * kH, 0);
  // Reading starts after the 128-byte header. Each row is stored as 4 planes of 80 bytes, and
  // plane p sets bit p of the index of 8 pixels per byte.
  size_t at = 128;
  for (int y = 0; y < kH; ++y)
    for (int plane = 0; plane < 4; ++plane)
      for (int x = 0; x < kW / 8 && at < pcx.size();) {
        int count = 1;
        uint8_t v = pcx[at++];
        // A byte of C0h or above is a run: its low 6 bits are the count, and the next byte is
        // repeated. For example, C3h FFh is three FFh bytes, which sets 24 pixels.
        if (v >= 0xC0) count = v & 0x3F, v = pcx[at++];
        for (; count > 0; --count, ++x)
          for (int b = 0; b < 8; ++b)
            if (v & (0x80 >> b)) out[y * kW + x * 8 + b] |= static_cast<uint8_t>(1 << plane);
      }
  return out;
}

// A 1280x640 image is 2:1, so it fits at 640x320, centred at y = (480 - 320) / 2 = 80. The colour
// therefore fills rows 80 to 399.
TEST(ConvertTest, FitsAWideImageCentredOnBlack) {
  Options options;
  // Light red (colour 12) at 2:1: a band 320 rows high across the middle.
  const std::vector<uint8_t> pcx = ConvertToPcx(Flat(1280, 640, 0xFF, 0x55, 0x55), options);
  ASSERT_TRUE(pcx_layout::ShownAsIs(pcx_layout::ReadHeader(pcx.data(), pcx.size())));
  const std::vector<uint8_t> shown = Indexes(pcx);
  for (int y : {0, 79, 80, 240, 399, 400, 479})
    for (int x : {0, 320, 639})
      EXPECT_EQ(shown[y * kW + x], y >= 80 && y < 400 ? 12 : 0) << x << "," << y;
}

TEST(ConvertTest, ShrinksInLinearLight) {
  // Black and white columns, halved: the mean light of the two, not of their codes.
  RgbaImage stripes = Flat(1280, 960, 0, 0, 0);
  // Stepping 8 bytes moves two pixels at a time, so every even column becomes white.
  for (size_t i = 0; i < stripes.pixels.size(); i += 8)
    for (int c = 0; c < 3; ++c) stripes.pixels[i + c] = 255;
  const ScreenImage screen = PlaceOnScreen(stripes, Sizing::kFit);
  for (int row : {0, 240, 479}) {
    double light = 0;
    for (int x = 0; x < kW; ++x) light += screen.colours[row * kW + x].g;
    // White and black average to 0.5 in linear light. Averaging the codes would give 127.5, which
    // is about 0.21 linear.
    EXPECT_NEAR(light / kW, 0.5, 0.01) << row;  // 0.21 if averaged as codes
  }
}

TEST(ConvertTest, FillCropsAndStretchCoversAndNoScaleKeepsTheTopLeft) {
  // Filling takes a width of 480 * 640 / 480 = 640, starting at x = (1000 - 640) / 2 = 180, so
  // exactly the white columns are cropped. Stretching scales column 5 from about source column 8,
  // which is white.
  RgbaImage image = Flat(1000, 480, 0, 0, 0);
  // Its left 180 columns white: cropped away by filling, kept by stretching.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 180; ++x)
      for (int c = 0; c < 3; ++c) image.pixels[(y * 1000 + x) * 4 + c] = 255;
  EXPECT_LT(PlaceOnScreen(image, Sizing::kFill).colours[kW * 240 + 5].g, 0.01f);
  EXPECT_GT(PlaceOnScreen(image, Sizing::kStretch).colours[kW * 240 + 5].g, 0.99f);
  const ScreenImage unscaled = PlaceOnScreen(image, Sizing::kNoScale);
  EXPECT_GT(unscaled.colours[kW * 240 + 179].g, 0.99f);
  EXPECT_LT(unscaled.colours[kW * 240 + 180].g, 0.01f);
}

TEST(ConvertTest, LessThanHalfOpaqueIsTransparent) {
  // Alpha 100 is about 0.39, below one half, so the pixel becomes transparent. Alpha 200 is about
  // 0.78 and is kept.
  const ScreenImage faint = PlaceOnScreen(Flat(640, 480, 255, 255, 255, 100), Sizing::kFit);
  const ScreenImage solid = PlaceOnScreen(Flat(640, 480, 255, 255, 255, 200), Sizing::kFit);
  EXPECT_TRUE(faint.transparent[1000]);
  EXPECT_FALSE(solid.transparent[1000]);
  // Blended over black.
  EXPECT_NEAR(solid.colours[1000].g, 200 / 255.f, 0.01f);
}

TEST(ConvertTest, UsesTheGivenColours) {
  Options options;
  options.palette = PaletteKind::kFromPicture;
  // The 48 bytes are 16 RGB triples of i * 5, so colour 1 is exactly (15, 20, 25).
  for (int i = 0; i < 48; ++i) options.colours[i] = static_cast<uint8_t>(i * 5);
  const std::vector<uint8_t> pcx = ConvertToPcx(Flat(64, 48, 15, 20, 25), options);
  const pcx_layout::Header header = pcx_layout::ReadHeader(pcx.data(), pcx.size());
  EXPECT_EQ(header.palette, options.colours);
  // Every pixel is colour 1, (15, 20, 25) itself.
  for (uint8_t i : Indexes(pcx)) ASSERT_EQ(i, 1);
}

TEST(ConvertTest, RefusesPixelsThatDontMatchTheSize) {
  RgbaImage image = Flat(10, 10, 1, 2, 3);
  // The image loses one byte, leaving 399 for a 10x10 size. The other cases are an empty image and
  // negative sizes.
  image.pixels.pop_back();
  EXPECT_TRUE(ConvertToPcx(image, Options{}).empty());
  EXPECT_TRUE(ConvertToPcx(RgbaImage{}, Options{}).empty());
  EXPECT_TRUE(ConvertToPcx(RgbaImage{-4, -4, std::vector<uint8_t>(64)}, Options{}).empty());
}

TEST(ConvertTest, DescribesWhatItDoes) {
  Options options;
  EXPECT_EQ(DescribeConversion(Flat(1024, 768, 0, 0, 0), options),
            "1024x768 fitted to 640x480, standard colours, diffusion");
  options.sizing = Sizing::kFill;
  options.dither = Dither::kForClips;
  EXPECT_EQ(DescribeConversion(Flat(1000, 480, 0, 0, 0), options),
            "1000x480 cropped to 640x480 and scaled to 640x480, standard colours, diffusion for "
            "small clips");
  options.sizing = Sizing::kNoScale;
  options.palette = PaletteKind::kAdaptive;
  options.dither = Dither::kNone;
  EXPECT_EQ(DescribeConversion(Flat(800, 100, 0, 0, 0), options),
            "800x100 unscaled, cropped to 640x100, 16 colours of its own, no dithering");
}

}  // namespace
}  // namespace picture_tool
