#include "pcx_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "pcx_layout/pcx_layout.h"

namespace picture_tool {
namespace {

constexpr int kW = 640, kH = 480;

// Decodes a 4-plane picture the way its layout says, checking that no run
// crosses the end of a plane line. Returns the 640x480 indices.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& pcx) {
  std::vector<uint8_t> indexes(kW * kH, 0);
  size_t at = 128;
  for (int y = 0; y < kH; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      int x = 0;
      while (x < kW / 8) {
        EXPECT_LT(at, pcx.size());
        if (at >= pcx.size()) return indexes;
        int count = 1;
        uint8_t value = pcx[at++];
        if (value >= 0xC0) {
          count = value & 0x3F;
          value = pcx[at++];
        }
        EXPECT_LE(x + count, kW / 8) << "a run crosses a plane line at row " << y;
        for (int i = 0; i < count && x < kW / 8; ++i, ++x)
          for (int b = 0; b < 8; ++b)
            if (value & (0x80 >> b))
              indexes[y * kW + x * 8 + b] |= static_cast<uint8_t>(1 << plane);
      }
    }
  }
  EXPECT_EQ(at, pcx.size());
  return indexes;
}

TEST(PcxWriterTest, WritesTheLayoutTalvexShowsAndEveryPixelBack) {
  std::array<uint8_t, 48> palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 5);
  std::mt19937 random(7);
  std::vector<uint8_t> indexes(kW * kH);
  // Noise, then flat rows, and bytes of C0h and more that must go in runs.
  for (int i = 0; i < kW * kH; ++i)
    indexes[i] = i < kW * 200 ? random() % 16 : i < kW * 300 ? 9 : (i % 8 < 2 ? 15 : i / kW % 16);
  const std::vector<uint8_t> pcx = EncodePcx(indexes, palette);
  const pcx_layout::Header header = pcx_layout::ReadHeader(pcx.data(), pcx.size());
  EXPECT_TRUE(pcx_layout::ShownAsIs(header)) << pcx_layout::Describe(header);
  EXPECT_EQ(header.palette, palette);
  EXPECT_EQ(pcx[1], 5);  // version 5
  EXPECT_EQ(Decode(pcx), indexes);
  // A flat screen is small: each plane line is one run of 63 and one of 17.
  EXPECT_EQ(EncodePcx(std::vector<uint8_t>(kW * kH, 0), palette).size(), 128u + kH * 4 * 4);
}

TEST(PcxWriterTest, WritesNothingForAPartOfTheScreen) {
  EXPECT_TRUE(EncodePcx(std::vector<uint8_t>(kW * kH - 1), {}).empty());
}

}  // namespace
}  // namespace picture_tool
