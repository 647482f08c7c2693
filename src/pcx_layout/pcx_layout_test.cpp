#include "pcx_layout/pcx_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pcx_layout {
namespace {

// Returns a header of the layout given; the palette is the standard one.
std::vector<uint8_t> HeaderBytes(int first, int encoding, int bits, int planes, int bytes_per_line,
                                 int xmin, int ymin, int xmax, int ymax) {
  std::vector<uint8_t> h(128, 0);
  auto word = [&](size_t at, int v) {
    h[at] = static_cast<uint8_t>(v & 0xFF);
    h[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  h[0] = static_cast<uint8_t>(first);
  h[1] = 5;
  h[2] = static_cast<uint8_t>(encoding);
  h[3] = static_cast<uint8_t>(bits);
  word(4, xmin);
  word(6, ymin);
  word(8, xmax);
  word(10, ymax);
  const uint8_t standard[48] = {0,    0,    0,    0,    0,    0xAA, 0,    0xAA, 0,    0,
                                0xAA, 0xAA, 0xAA, 0,    0,    0xAA, 0,    0xAA, 0xAA, 0x55,
                                0,    0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55, 0x55, 0x55, 0xFF,
                                0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0x55, 0xFF,
                                0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF};
  std::copy(std::begin(standard), std::end(standard), h.begin() + 16);
  h[65] = static_cast<uint8_t>(planes);
  word(66, bytes_per_line);
  return h;
}

TEST(PcxLayoutTest, OnlyTheOneLayoutIsShownAsIsAndEachIsNamed) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool shown_as_is;
    const char* described;
  };
  const Case cases[] = {
      {HeaderBytes(10, 1, 1, 4, 80, 0, 0, 639, 479), true, "1 bit in 4 planes, 640x480"},
      {HeaderBytes(10, 1, 8, 1, 640, 0, 0, 639, 479), false, "8 bits in 1 plane, 640x480"},
      {HeaderBytes(10, 1, 8, 1, 800, 0, 0, 799, 599), false, "8 bits in 1 plane, 800x600"},
      {HeaderBytes(10, 1, 4, 1, 320, 0, 0, 639, 479), false, "4 bits in 1 plane, 640x480"},
      {HeaderBytes(10, 1, 8, 3, 640, 0, 0, 639, 479), false, "8 bits in 3 planes, 640x480"},
      {HeaderBytes(10, 1, 1, 4, 36, 0, 0, 69, 45), false, "1 bit in 4 planes, 70x46"},
      {HeaderBytes(10, 1, 1, 4, 80, 10, 20, 649, 499), false,
       "1 bit in 4 planes, 640x480 from 10,20"},
      {HeaderBytes(10, 0, 1, 4, 80, 0, 0, 639, 479), false,
       "1 bit in 4 planes, 640x480, not run-length encoded"},
      {HeaderBytes(10, 1, 1, 4, 82, 0, 0, 639, 479), false,
       "1 bit in 4 planes, 640x480, 82 bytes a plane line"},
      {HeaderBytes(0x89, 1, 1, 4, 80, 0, 0, 639, 479), false, "not a PCX file"},
      {{}, false, "not a PCX file"},
  };
  for (const Case& c : cases) {
    const Header h = ReadHeader(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(ShownAsIs(h), c.shown_as_is) << c.described;
    EXPECT_EQ(Describe(h), c.described);
  }
  // A header cut short reads its missing bytes as 0, as the program's reader does.
  const std::vector<uint8_t> full = HeaderBytes(10, 1, 1, 4, 80, 0, 0, 639, 479);
  EXPECT_EQ(Describe(ReadHeader(full.data(), 66)),
            "1 bit in 4 planes, 640x480, 0 bytes a plane line");
  EXPECT_FALSE(ShownAsIs(ReadHeader(full.data(), 66)));
}

TEST(PcxLayoutTest, PalettesAreComparedAsTheVgaGetsThem) {
  std::vector<uint8_t> h = HeaderBytes(10, 1, 1, 4, 80, 0, 0, 639, 479);
  EXPECT_TRUE(HasStandardPalette(ReadHeader(h.data(), h.size())));
  h[16 + 3 * 1 + 2] = 0xA8;  // blue's AAh as A8h: the same 6-bit value
  h[16 + 3 * 15] = 0xFC;
  EXPECT_TRUE(HasStandardPalette(ReadHeader(h.data(), h.size())));
  h[16 + 3 * 1 + 2] = 0xA4;  // another colour
  EXPECT_FALSE(HasStandardPalette(ReadHeader(h.data(), h.size())));
  h = HeaderBytes(10, 1, 1, 4, 80, 0, 0, 639, 479);
  // Colours 1 and 2 in each other's place.
  std::swap_ranges(h.begin() + 16 + 3, h.begin() + 16 + 6, h.begin() + 16 + 6);
  EXPECT_FALSE(HasStandardPalette(ReadHeader(h.data(), h.size())));
}

TEST(PcxLayoutTest, TheWarningNamesTheFileAndTheWayOut) {
  const std::vector<uint8_t> h = HeaderBytes(10, 1, 8, 1, 800, 0, 0, 799, 599);
  EXPECT_EQ(LayoutWarning("PIC.PCX", ReadHeader(h.data(), h.size())),
            "PIC.PCX is 8 bits in 1 plane, 800x600: Talvex shows 640x480 pictures of 4 planes x 1 "
            "bit; convert it: talvex-picture PIC.PCX -o PIC16.PCX");
  const std::pair<const char*, const char*> names[] = {
      {"PIC.PCX", "PIC16.PCX"},     {"photo.png", "photo16.pcx"}, {"a.b/PIC", "a.b/PIC16.PCX"},
      {"dir/pic", "dir/pic16.pcx"}, {"x.Pcx", "x16.PCX"},
  };
  for (const auto& [name, converted] : names) EXPECT_EQ(ConvertedName(name), converted);
}

}  // namespace
}  // namespace pcx_layout
