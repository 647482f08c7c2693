/*
 * Tests DecodePcx on small PCX files built in memory by Pcx. Each decoded image is turned by
 * Colours into one 0xRRGGBB value a pixel and compared with the expected values. One table covers
 * each readable layout; the other covers refused files and the exact reason each gets.
 */
#include "web/pcx_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace web {
namespace {

// A PCX file: the header's layout fields, then `data` as it is (already run-length
// encoded where `encoded`), then `tail`.
std::vector<uint8_t> Pcx(int bits, int planes, int width, int height, int stride,
                         std::vector<uint8_t> data, std::vector<uint8_t> tail = {},
                         bool encoded = true, std::vector<uint8_t> palette16 = {}) {
  std::vector<uint8_t> f(128, 0);
  // Fields sit at their PCX offsets: xmin and ymin stay 0, so bytes 8 and 10 hold width-1 and
  // height-1, little endian.
  f[0] = 10;
  f[1] = 5;
  f[2] = encoded ? 1 : 0;
  f[3] = static_cast<uint8_t>(bits);
  // Width 60000 is stored as 59999, that is 0x5F then 0xEA.
  f[8] = static_cast<uint8_t>((width - 1) & 0xFF);
  f[9] = static_cast<uint8_t>((width - 1) >> 8);
  f[10] = static_cast<uint8_t>((height - 1) & 0xFF);
  f[11] = static_cast<uint8_t>((height - 1) >> 8);
  for (size_t i = 0; i < palette16.size() && i < 48; ++i) f[16 + i] = palette16[i];
  f[65] = static_cast<uint8_t>(planes);
  f[66] = static_cast<uint8_t>(stride & 0xFF);
  f[67] = static_cast<uint8_t>(stride >> 8);
  f.insert(f.end(), data.begin(), data.end());
  f.insert(f.end(), tail.begin(), tail.end());
  return f;
}

// Returns 0xRRGGBB of each pixel.
std::vector<uint32_t> Colours(const PcxImage& image) {
  // Alpha is left out of the comparison.
  std::vector<uint32_t> out;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    out.push_back((uint32_t{image.rgba[i]} << 16) | (uint32_t{image.rgba[i + 1]} << 8) |
                  image.rgba[i + 2]);
  return out;
}

std::vector<uint8_t> Palette256() {
  // The 256-colour tail: marker 12, then colour i as (i, 255-i, i/2). Index 200 gives 0xC83764.
  std::vector<uint8_t> tail{12};
  for (int i = 0; i < 256; ++i) {
    tail.push_back(static_cast<uint8_t>(i));
    tail.push_back(static_cast<uint8_t>(255 - i));
    tail.push_back(static_cast<uint8_t>(i / 2));
  }
  return tail;
}

TEST(PcxImageTest, ReadsEachLayoutThroughItsColours) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    int width, height;
    std::vector<uint32_t> colours;
  };
  // With this palette, indices 0 to 3 are black, red, green and blue.
  const std::vector<uint8_t> ega{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};  // indices 0..3
  // The first case's data decodes as 1, 7, 7, 200: index 1 gives 0x01FE00 and 7 gives 0x07F803. In
  // the 24-bit case the planes are R 10,20, G 30,40, B 50,60. 0xA0 is bits 1010 in black and
  // white, and nibbles 1 and 2 at 4 bits. In the planes case, plane 0's A0 and plane 1's 60 give
  // indices 1, 2 and 3.
  const Case cases[] = {
      // A run of two 7s crosses from the first line into the second; 200 is a run byte.
      {"256 colours",
       Pcx(8, 1, 2, 2, 2, {1, 0xC2, 7, 0xC1, 200}, Palette256()),
       2,
       2,
       {0x01FE00, 0x07F803, 0x07F803, 0xC83764}},
      {"24-bit colour", Pcx(8, 3, 2, 1, 2, {10, 20, 30, 40, 50, 60}), 2, 1, {0x0A1E32, 0x14283C}},
      {"black and white", Pcx(1, 1, 4, 1, 2, {0xA0, 0}), 4, 1, {0xFFFFFF, 0, 0xFFFFFF, 0}},
      // Pixel x's index takes bit p from plane p.
      {"16 colours in planes, 320 wide",
       Pcx(1, 2, 3, 1, 2, {0xA0, 0, 0x60, 0}, {}, true, ega),
       3,
       1,
       {0xFF0000, 0x00FF00, 0x0000FF}},
      {"4 bits a pixel, not encoded",
       Pcx(4, 1, 2, 1, 2, {0x12, 0}, {}, false, ega),
       2,
       1,
       {0xFF0000, 0x00FF00}},
      // Data missing at the end is black.
      {"cut short", Pcx(8, 3, 2, 1, 2, {10, 20}), 2, 1, {0x0A0000, 0x140000}},
  };
  for (const Case& c : cases) {
    PcxImage image;
    EXPECT_EQ(DecodePcx(c.file, &image), "") << c.what;
    EXPECT_EQ(image.width, c.width) << c.what;
    EXPECT_EQ(image.height, c.height) << c.what;
    EXPECT_EQ(Colours(image), c.colours) << c.what;
  }
}

TEST(PcxImageTest, RefusesWhatItCannotReadWithAReason) {
  struct Case {
    std::vector<uint8_t> file;
    std::string reason;
  };
  // A file with no data is enough, since each refusal happens before any pixel data is read.
  std::vector<uint8_t> not_pcx = Pcx(8, 1, 2, 2, 2, {});
  not_pcx[0] = 'G';
  // {10, 5, 1} is shorter than a header. A stride of 1 byte can't hold 2 pixels of 8 bits.
  // 60000x60000 is refused by size although no data follows. The layout reason is Describe's text
  // followed by a fixed ending.
  const Case cases[] = {
      {{10, 5, 1}, "too short for a PCX file"},
      {not_pcx, "not a PCX file"},
      {Pcx(8, 2, 2, 2, 2, {}), "8 bits in 2 planes, 2x2: a layout this page does not read"},
      {Pcx(8, 1, 2, 2, 1, {}), "its lines are shorter than its width"},
      {Pcx(8, 1, 60000, 60000, 60000, {}), "too large: 60000x60000"},
  };
  for (const Case& c : cases) {
    PcxImage image;
    EXPECT_EQ(DecodePcx(c.file, &image), c.reason);
  }
}

}  // namespace
}  // namespace web
