#include "png_reader.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <string>
#include <vector>

namespace picture_tool {
namespace {

// A PNG to write: its header's fields and its rows as the file holds them.
struct Png {
  uint32_t width, height;
  int colour_type, depth;
  bool interlaced = false;
  std::vector<png_color> palette = {};
  std::vector<png_byte> alphas = {};  // tRNS of a palette
  int transparent = -1;               // tRNS of grey or RGB: this value (of every channel)
  std::vector<std::vector<png_byte>> rows = {};
};

void Append(png_structp png, png_bytep data, size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), n);
}

void Flush(png_structp) {}

// Sets the header and the chunks before the pixels.
void WriteInfo(png_structp png, png_infop info, const Png& p) {
  png_set_IHDR(png, info, p.width, p.height, p.depth, p.colour_type,
               p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!p.palette.empty())
    png_set_PLTE(png, info, p.palette.data(), static_cast<int>(p.palette.size()));
  png_color_16 colour = {
      0, static_cast<png_uint_16>(p.transparent), static_cast<png_uint_16>(p.transparent),
      static_cast<png_uint_16>(p.transparent), static_cast<png_uint_16>(p.transparent)};
  if (!p.alphas.empty() || p.transparent >= 0)
    png_set_tRNS(png, info, p.alphas.empty() ? nullptr : p.alphas.data(),
                 static_cast<int>(p.alphas.size()), p.transparent >= 0 ? &colour : nullptr);
  png_write_info(png, info);
}

// Returns the file `p` describes; "" when libpng refuses to write it.
std::string Written(const Png& p, std::vector<png_bytep>* rows, std::string* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "";
  }
  png_set_write_fn(png, file, Append, Flush);
  WriteInfo(png, info, p);
  png_write_image(png, rows->data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return *file;
}

std::string Write(const Png& p) {
  std::vector<png_bytep> rows;
  for (const auto& row : p.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  std::string file;
  return Written(p, &rows, &file);
}

// Returns what ReadPixels makes of `file` (its top left `columns` x `rows`,
// by boxes of `k`), or the reason it is refused in *refused.
RgbaImage Read(const std::string& file, size_t k, std::string* refused, size_t columns = 0,
               size_t rows = 0) {
  PngReader reader(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  uint32_t width = 0, height = 0;
  RgbaImage image;
  *refused = reader.ReadHeader(&width, &height);
  if (refused->empty())
    *refused = reader.ReadPixels(columns ? columns : width, rows ? rows : height, k, &image);
  return image;
}

std::vector<png_byte> Bytes(std::initializer_list<int> values) {
  return std::vector<png_byte>(values.begin(), values.end());
}

// A PNG of two pixels and what they are read as.
struct Kind {
  const char* what;
  Png png;
  std::vector<uint8_t> rgba;
};

// A PNG of each colour type and depth, and with tRNS.
const Kind kKinds[] = {
    {"RGB, 8 bits",
     {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, -1, {Bytes({10, 20, 30, 200, 100, 0})}},
     {10, 20, 30, 255, 200, 100, 0, 255}},
    {"RGBA, 16 bits",
     {2,
      1,
      PNG_COLOR_TYPE_RGB_ALPHA,
      16,
      false,
      {},
      {},
      -1,
      {Bytes({0xFF, 0xFF, 0x80, 0x80, 0, 0, 0xFF, 0xFF, 0x40, 0x40, 0, 0, 0, 0, 0x80, 0x80})}},
     {255, 128, 0, 255, 64, 0, 0, 128}},
    {"palette of 2 bits with tRNS",
     {2,
      1,
      PNG_COLOR_TYPE_PALETTE,
      2,
      false,
      {{0, 0, 0}, {200, 50, 10}, {1, 2, 3}},
      {255, 128},
      -1,
      {Bytes({0x60})}},  // indices 1 and 2
     {200, 50, 10, 128, 1, 2, 3, 255}},
    {"grey of 1 bit",
     {2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}, -1, {Bytes({0x40})}},
     {0, 0, 0, 255, 255, 255, 255, 255}},
    {"grey of 8 bits with tRNS",
     {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, 50, {Bytes({50, 90})}},
     {0, 0, 0, 0, 90, 90, 90, 255}},
    {"grey and alpha, 16 bits",
     {2,
      1,
      PNG_COLOR_TYPE_GRAY_ALPHA,
      16,
      false,
      {},
      {},
      -1,
      {Bytes({0x20, 0x20, 0xFF, 0xFF, 0xC0, 0xC0, 0x80, 0x80})}},
     {32, 32, 32, 255, 192, 192, 192, 128}},
    {"RGB, 16 bits with tRNS",
     {2,
      1,
      PNG_COLOR_TYPE_RGB,
      16,
      false,
      {},
      {},
      0x1010,
      {Bytes({0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x11})}},
     {0, 0, 0, 0, 16, 16, 16, 255}},
};

TEST(PngReaderTest, ExpandsEveryKindOfPixelToRgba) {
  for (const Kind& c : kKinds) {
    SCOPED_TRACE(c.what);
    std::string refused;
    const RgbaImage image = Read(Write(c.png), 1, &refused);
    ASSERT_EQ(refused, "");
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels, c.rgba);
  }
}

// Returns an RGB image of `width` x `height` of noise, 8 or 16 bits a sample.
Png Noise(uint32_t width, uint32_t height, int depth, bool interlaced) {
  Png p{width, height, PNG_COLOR_TYPE_RGB, depth, interlaced};
  std::srand(7);
  for (uint32_t y = 0; y < height; ++y) {
    p.rows.emplace_back(width * 3 * depth / 8);
    for (png_byte& b : p.rows.back()) b = static_cast<png_byte>(std::rand());
  }
  return p;
}

TEST(PngReaderTest, InterlacedPassesLandWhereTheNonInterlacedRowsDo) {
  for (const int depth : {8, 16})
    for (const size_t k : {1, 3}) {
      SCOPED_TRACE("depth " + std::to_string(depth) + ", boxes of " + std::to_string(k));
      std::string refused;
      const RgbaImage plain = Read(Write(Noise(23, 13, depth, false)), k, &refused);
      ASSERT_EQ(refused, "");
      const RgbaImage interlaced = Read(Write(Noise(23, 13, depth, true)), k, &refused);
      ASSERT_EQ(refused, "");
      ASSERT_EQ(interlaced.width, plain.width);
      ASSERT_EQ(interlaced.height, plain.height);
      for (size_t i = 0; i < plain.pixels.size(); ++i)
        ASSERT_NEAR(interlaced.pixels[i], plain.pixels[i], k == 1 ? 0 : 1) << "byte " << i;
    }
}

TEST(PngReaderTest, AveragesBoxesInLinearLightAndKeepsTheTopLeft) {
  // Black and white columns: each box of 2 x 2 is half of each, the linear
  // mean (188 in sRGB); the fifth column's box holds only white, opaque.
  Png p{5, 3, PNG_COLOR_TYPE_GRAY, 8};
  for (int y = 0; y < 3; ++y) p.rows.push_back(Bytes({0, 255, 0, 255, 255}));
  for (const bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
    p.interlaced = interlaced;
    std::string refused;
    const RgbaImage boxes = Read(Write(p), 2, &refused);
    ASSERT_EQ(refused, "");
    ASSERT_EQ(boxes.width, 3);
    ASSERT_EQ(boxes.height, 2);
    const std::vector<uint8_t> row = {188, 188, 188, 255, 188, 188, 188, 255, 255, 255, 255, 255};
    EXPECT_EQ(std::vector<uint8_t>(boxes.pixels.begin(), boxes.pixels.begin() + 12), row);
    EXPECT_EQ(std::vector<uint8_t>(boxes.pixels.begin() + 12, boxes.pixels.end()), row);
    // Unscaled: the top left 1 x 2 only.
    const RgbaImage corner = Read(Write(p), 1, &refused, 1, 2);
    EXPECT_EQ(corner.width, 1);
    EXPECT_EQ(corner.pixels, std::vector<uint8_t>({0, 0, 0, 255, 0, 0, 0, 255}));
  }
}

// Returns the offset of the chunk `type` in `file`.
size_t Chunk(const std::string& file, const char* type) { return file.find(type) - 4; }

TEST(PngReaderTest, RefusesDamagedAndTruncatedFilesWithOneLine) {
  const std::string good = Write(Noise(64, 64, 8, true));
  const size_t idat = Chunk(good, "IDAT");
  std::string bad_crc = good, bad_header_crc = good;
  bad_crc[good.size() - 13] ^= 1;  // the last byte of IDAT's CRC, before IEND
  bad_header_crc[29] ^= 1;         // IHDR's CRC
  struct Case {
    const char* what;
    std::string file;
    const char* says;
  };
  const Case cases[] = {
      {"cut in the signature", good.substr(0, 5), "a truncated PNG"},
      {"cut in the header", good.substr(0, 20), "a truncated PNG"},
      {"cut in the pixels", good.substr(0, idat + 500), "a truncated PNG"},
      {"cut before the pixels", good.substr(0, idat), "a truncated PNG"},
      {"a bad CRC of the pixels", bad_crc, "a damaged PNG (IDAT: CRC error)"},
      {"a bad CRC of the header", bad_header_crc, "a damaged PNG (IHDR: CRC error)"},
      {"not a PNG", "GIF89a" + good.substr(6), "a damaged PNG ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string refused;
    Read(c.file, 1, &refused);
    EXPECT_EQ(refused.rfind(c.says, 0), 0u) << refused;
    EXPECT_EQ(refused.find('\n'), std::string::npos);
  }
}

TEST(PngReaderTest, ReadsAFileWithoutItsEndOnceEveryRowIsIn) {
  const std::string good = Write(Noise(16, 16, 8, false));
  std::string refused;
  const RgbaImage whole = Read(good, 1, &refused);
  ASSERT_EQ(refused, "");
  const RgbaImage cut = Read(good.substr(0, good.size() - 12), 1, &refused);
  EXPECT_EQ(refused, "");
  EXPECT_EQ(cut.pixels, whole.pixels);
}

}  // namespace
}  // namespace picture_tool
