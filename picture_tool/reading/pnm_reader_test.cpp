/*
 * Tests PnmReader through one helper that calls ReadPixels over the whole image only when
 * ReadHeader accepts, so a refused header leaves *refused as it was. The cases check that binary
 * grey, colour and PAM samples come out as 8-bit RGBA, that boxes average in linear light, that a
 * short pixel run is refused, and that other kinds are refused by the header.
 */
#include "pnm_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace picture_tool {
namespace {

// Returns what PnmReader makes of `file` by boxes of `k`; *read says whether
// the header was one it reads, *refused why the pixels were refused.
RgbaImage Read(const std::string& file, size_t k, bool* read, std::string* refused) {
  PnmReader reader(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  uint32_t width = 0, height = 0;
  RgbaImage image;
  *read = reader.ReadHeader(&width, &height);
  // The full width and height are asked for, so the boxes cover the whole image; with k of 1 each
  // pixel stays as it is.
  if (*read) *refused = reader.ReadPixels(width, height, k, &image);
  return image;
}

TEST(PnmReaderTest, ReadsBinaryGreyColourAndAlpha) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<uint8_t> rgba;  // its two pixels
  };
  // With maxval 15, the sample 5 scales to 21845 of 65535, which is 85 in 8 bits. A PAM pixel of
  // alpha 0 reads as all zero because its colour is multiplied by its alpha.
  const Case cases[] = {
      {"P6 with a comment",
       std::string("P6\n# made here\n2 1\n255\n") + std::string("\x0A\x14\x1E\xC8\x64\0", 6),
       {10, 20, 30, 255, 200, 100, 0, 255}},
      {"P5 of maxval 15",
       std::string("P5 2 1 15\n") + "\x0F\x05",
       {255, 255, 255, 255, 85, 85, 85, 255}},
      {"P5 of 16 bits",
       std::string("P5\n2 1\n65535\n") + "\x80\x80\xFF\xFF",
       {128, 128, 128, 255, 255, 255, 255, 255}},
      {"PAM, RGB_ALPHA",
       std::string("P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n") +
           std::string("\xFF\x80\0\xFF\x40\0\0\x80", 8),
       {255, 128, 0, 255, 64, 0, 0, 128}},
      {"PAM, GRAYSCALE_ALPHA",
       std::string(
           "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\nTUPLTYPE GRAYSCALE_ALPHA\nENDHDR\n") +
           std::string("\x20\xFF\xC0\0", 4),
       {32, 32, 32, 255, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool read = false;
    std::string refused;
    const RgbaImage image = Read(c.file, 1, &read, &refused);
    ASSERT_TRUE(read);
    ASSERT_EQ(refused, "");
    EXPECT_EQ(image.pixels, c.rgba);
  }
}

TEST(PnmReaderTest, AveragesBoxesAndRefusesATruncatedFile) {
  // Black and white columns: each box of 2 x 2 holds half of each.
  const std::string file =
      std::string("P5\n4 2\n255\n") + std::string("\0\xFF\0\xFF\0\xFF\0\xFF", 8);
  bool read = false;
  std::string refused;
  const RgbaImage boxes = Read(file, 2, &read, &refused);
  ASSERT_EQ(refused, "");
  EXPECT_EQ(boxes.pixels, std::vector<uint8_t>({188, 188, 188, 255, 188, 188, 188, 255}));
  // Without the last byte, the second row has 3 of its 4 bytes, so ReadPixels refuses before
  // adding that row.
  Read(file.substr(0, file.size() - 1), 2, &read, &refused);
  EXPECT_EQ(refused, "a truncated PNM/PAM");
}

TEST(PnmReaderTest, LeavesOtherKindsToTheImageLibrary) {
  // P3 and P4 are not P5 or P6, the third file has no maxval, a maxval of 0 is refused, CMYK has
  // no channel count here, and the last file has no ENDHDR.
  for (const char* file : {"P3\n1 1\n255\n1 2 3\n", "P4\n8 1\n\xFF", "P6\n2 1\n", "P6\n2 1\n0\n\0",
                           "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE CMYK\nENDHDR\n",
                           "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\n"}) {
    SCOPED_TRACE(file);
    // Starting at true shows that ReadHeader itself wrote false.
    bool read = true;
    std::string refused;
    Read(file, 1, &read, &refused);
    EXPECT_FALSE(read);
  }
}

}  // namespace
}  // namespace picture_tool
