/*
 * Checks pcx_layout against headers built and parsed by its own functions. HeaderBytes starts from
 * PlanarHeader at 640x480 and overwrites the layout fields, and WriteHeader turns the result into
 * bytes. ReadHeader then parses those bytes before ShownAsIs, Describe, HasStandardPalette,
 * LayoutWarning or ConvertedName are asked. Each row of the layout table therefore differs from
 * the layout shown as is only in the fields it passes.
 */
#include "pcx_layout/pcx_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace pcx_layout {
namespace {

// Returns a header of the layout given, written and read back by the format's
// owner; the palette is the standard one.
std::vector<uint8_t> HeaderBytes(int first, int encoding, int bits, int planes, int bytes_per_line,
                                 int xmin, int ymin, int xmax, int ymax) {
  // Sixteen colours of red, green and blue bytes, which the palette test expects
  // HasStandardPalette to accept.
  const std::array<uint8_t, 48> standard = {
      0,    0,    0,    0,    0,    0xAA, 0,    0xAA, 0,    0,    0xAA, 0xAA,
      0xAA, 0,    0,    0xAA, 0,    0xAA, 0xAA, 0x55, 0,    0xAA, 0xAA, 0xAA,
      0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF,
      0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF};
  Header h = PlanarHeader(640, 480, standard);
  // Tying both sides assigns the nine layout fields in one statement; version, dpi, palette and
  // screen size keep what PlanarHeader set.
  std::tie(h.manufacturer, h.encoding, h.bits, h.planes, h.bytes_per_line, h.xmin, h.ymin, h.xmax,
           h.ymax) =
      std::tie(first, encoding, bits, planes, bytes_per_line, xmin, ymin, xmax, ymax);
  return WriteHeader(h);
}

// Sizes are xmax - xmin + 1 by ymax - ymin + 1: 0,0 to 69,45 gives 70x46, and 10,20 to 649,499
// gives 640x480 with the origin named.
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
    // The empty case passes size 0, so every field reads 0 and the first byte is not 10.
    const Header h = ReadHeader(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(ShownAsIs(h), c.shown_as_is) << c.described;
    EXPECT_EQ(Describe(h), c.described);
  }
  // A header cut short reads its missing bytes as 0, as the program's reader does.
  const std::vector<uint8_t> full = HeaderBytes(10, 1, 1, 4, 80, 0, 0, 639, 479);
  // 66 bytes keep offsets 0 to 65, planes included, but lose the word at 66 and 67, so bytes a
  // plane line reads 0 and that is what gets named.
  EXPECT_EQ(Describe(ReadHeader(full.data(), 66)),
            "1 bit in 4 planes, 640x480, 0 bytes a plane line");
  EXPECT_FALSE(ShownAsIs(ReadHeader(full.data(), 66)));
}

// Every word has different high and low bytes, so a swapped byte order or a field at the wrong
// offset reads back changed.
TEST(PcxLayoutTest, AWrittenHeaderReadsBackFieldForField) {
  Header h;
  h.manufacturer = 10;
  h.version = 5;
  h.encoding = 1;
  h.bits = 2;
  h.planes = 3;
  h.bytes_per_line = 0x1234;
  h.xmin = 0x0102;
  h.ymin = 0x0304;
  h.xmax = 0x0506;
  h.ymax = 0x0708;
  h.dpi = 96;
  for (size_t i = 0; i < h.palette.size(); ++i) h.palette[i] = static_cast<uint8_t>(200 + i);
  h.palette_info = 1;
  h.screen_width = 0x0A0B;
  h.screen_height = 0x0C0D;
  const std::vector<uint8_t> bytes = WriteHeader(h);
  ASSERT_EQ(bytes.size(), kHeaderBytes);
  const Header back = ReadHeader(bytes.data(), bytes.size());
  EXPECT_EQ(std::tie(back.manufacturer, back.version, back.encoding, back.bits, back.planes,
                     back.bytes_per_line, back.xmin, back.ymin, back.xmax, back.ymax, back.dpi,
                     back.palette, back.palette_info, back.screen_width, back.screen_height),
            std::tie(h.manufacturer, h.version, h.encoding, h.bits, h.planes, h.bytes_per_line,
                     h.xmin, h.ymin, h.xmax, h.ymax, h.dpi, h.palette, h.palette_info,
                     h.screen_width, h.screen_height));
  // The offsets every PCX reader knows: planes at 65, bytes a plane line at 66.
  EXPECT_EQ(bytes[65], 3);
  // Words are little-endian: 34h at 66 and 12h at 67.
  EXPECT_EQ(bytes[66] | bytes[67] << 8, 0x1234);
}

// Colour i sits at offset 16 + 3i; shifting right by 2 makes bytes that share their top 6 bits the
// same colour.
TEST(PcxLayoutTest, PalettesAreComparedAsTheVgaGetsThem) {
  std::vector<uint8_t> h = HeaderBytes(10, 1, 1, 4, 80, 0, 0, 639, 479);
  EXPECT_TRUE(HasStandardPalette(ReadHeader(h.data(), h.size())));
  h[16 + 3 * 1 + 2] = 0xA8;  // blue's AAh as A8h: the same 6-bit value
  h[16 + 3 * 15] = 0xFC;
  EXPECT_TRUE(HasStandardPalette(ReadHeader(h.data(), h.size())));
  // A4h shifts to 41, AAh to 42.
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
  // The pairs cover an extension replaced, none present, a dot that belongs to the directory, and
  // mixed case.
  const std::pair<const char*, const char*> names[] = {
      {"PIC.PCX", "PIC16.PCX"},     {"photo.png", "photo16.pcx"}, {"a.b/PIC", "a.b/PIC16.PCX"},
      {"dir/pic", "dir/pic16.pcx"}, {"x.Pcx", "x16.PCX"},
  };
  for (const auto& [name, converted] : names) EXPECT_EQ(ConvertedName(name), converted);
}

}  // namespace
}  // namespace pcx_layout
