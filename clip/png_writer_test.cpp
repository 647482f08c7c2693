#include "png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

namespace clip {
namespace {

// Returns the 0xRRGGBB colours of `png`, decoded by libpng; empty when it can't read it.
std::vector<uint32_t> Decode(const std::vector<uint8_t>& png, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  std::vector<uint32_t> out;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  return out;
}

TEST(PngWriterTest, EveryPixelComesBackInItsColourAtEveryScale) {
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = static_cast<uint32_t>(i * 0x0F0D0B + 0x010203);
  // 3x2: an odd width, so a row's last byte holds one pixel; all 16 indices.
  const std::vector<uint8_t> pixels = {0, 15, 7, 8, 1, 14};
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    std::vector<uint8_t> png;
    ASSERT_EQ(EncodePng(3, 2, pixels, scale, colours, &png), "");
    // 4 bits a pixel with a palette, so the indices survive.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 4) << "bit depth";
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_PALETTE);
    int w = 0, h = 0;
    const std::vector<uint32_t> got = Decode(png, &w, &h);
    ASSERT_EQ(w, 3 * scale);
    ASSERT_EQ(h, 2 * scale);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        EXPECT_EQ(got[static_cast<size_t>(y) * w + x], colours[pixels[(y / scale) * 3 + x / scale]])
            << x << "," << y;
  }
}

}  // namespace
}  // namespace clip
