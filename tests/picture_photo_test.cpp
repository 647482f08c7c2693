// talvex-picture on photos as cameras and phones make them and on inputs
// too big to take: big JPEGs convert within a bounded memory, everything
// refused ends with exit 2 and one line that says what the file is, and a
// grey image keeps to the four greys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/ppm.h"
#include "support/process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;

#ifdef TALVEX_PICTURE_BINARY
// A ceiling of address space for talvex-picture's runs (700 MB); none under
// AddressSanitizer, which reserves terabytes for its shadow memory.
#ifdef __SANITIZE_ADDRESS__
const char kCeiling[] = "";
#else
const char kCeiling[] = "ulimit -v 700000; ";
#endif

// Runs `script` in `dir` with bash, talvex-picture as $T; returns what it did.
ProcessResult InDir(const TempDir& dir, const std::string& script) {
  return RunProcess(
      {"bash", "-c", "cd \"$0\" && T=\"$1\" && " + script, dir.path(), TALVEX_PICTURE_BINARY});
}

// Returns the standard colours' indices of the picture `pcx` in `dir` as
// pcxtoppm reads it, each pixel's colour as 0xRRGGBB.
std::vector<uint32_t> Colours(const TempDir& dir, const std::string& pcx) {
  if (InDir(dir, "pcxtoppm -quiet '" + pcx + "' > shown.ppm").exit_code != 0) return {};
  RgbImage image;
  if (!ReadPpm(dir.File("shown.ppm"), image)) return {};
  std::vector<uint32_t> out(image.rgb.size() / 3);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = uint32_t{image.rgb[3 * i]} << 16 | image.rgb[3 * i + 1] << 8 | image.rgb[3 * i + 2];
  return out;
}

// Converts `image` in `dir` with --fill under the address-space ceiling and
// checks that it shows red on the left and blue on the right.
void ExpectRedLeftBlueRight(const TempDir& dir, const std::string& image) {
  const ProcessResult run =
      InDir(dir, std::string(kCeiling) + "\"$T\" --fill " + image + " -o out.pcx");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<uint32_t> shown = Colours(dir, "out.pcx");
  ASSERT_EQ(shown.size(), 640u * 480u);
  EXPECT_EQ(shown[240 * 640 + 100], 0xAA0000u);
  EXPECT_EQ(shown[240 * 640 + 540], 0x0000AAu);
}

// PNG's CRC of `bytes`.
uint32_t Crc(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

std::string Word(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// Returns a PNG's signature and header chunk for `width` x `height`, 8-bit
// RGB, and nothing more: what the file declares, without the pixels.
std::string PngHeader(uint32_t width, uint32_t height) {
  const std::string ihdr = "IHDR" + Word(width) + Word(height) + std::string("\x08\x02\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + Word(13) + ihdr + Word(Crc(ihdr));
}
#endif

TEST(PicturePhoto, BigJpegsConvertWithinBoundedMemory) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTool("convert") || !HaveTool("pcxtoppm"))
    GTEST_SKIP() << "ImageMagick or netpbm missing";
  TempDir dir;
  // Red on the left, blue on the right, as a phone's 24 and 48 megapixels.
  const std::pair<int, int> sizes[] = {{6000, 4000}, {8000, 6000}};
  for (const auto& [width, height] : sizes) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    ASSERT_EQ(InDir(dir, "convert -size " + size +
                             " xc:'#aa0000' -fill '#0000aa' -draw "
                             "'rectangle " +
                             std::to_string(width / 2) + ",0 " + std::to_string(width) + "," +
                             std::to_string(height) + "' -quality 90 photo.jpg")
                  .exit_code,
              0);
    // A ceiling of address space no conversion of these needs: a read of the
    // whole image at 16 bits a channel goes past it.
    ExpectRedLeftBlueRight(dir, "photo.jpg");
  }
#endif
}

TEST(PicturePhoto, PngsOf100MegapixelsConvertWithinBoundedMemory) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTool("pcxtoppm")) GTEST_SKIP() << "netpbm missing";
  TempDir dir;
  // Red on the left, blue on the right, 11520x8640: 8-bit RGB, and 16-bit
  // RGBA in Adam7's passes. Whole, the second is 800 MB of samples.
  const char* kinds[] = {"8 0 0", "16 1 1"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(InDir(dir, std::string("/usr/bin/python3 " TALVEX_SOURCE_DIR
                                     "/scripts/write_png.py 11520x8640 photo.png ") +
                             kind)
                  .exit_code,
              0);
    const ProcessResult run =
        InDir(dir, std::string(kCeiling) + "\"$T\" --fill photo.png -o out.pcx");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<uint32_t> shown = Colours(dir, "out.pcx");
    ASSERT_EQ(shown.size(), 640u * 480u);
    EXPECT_EQ(shown[240 * 640 + 100], 0xAA0000u);
    EXPECT_EQ(shown[240 * 640 + 540], 0x0000AAu);
  }
#endif
}

TEST(PicturePhoto, RefusesWithOneLineThatSaysWhatTheFileIs) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick missing";
  TempDir dir;
  std::filesystem::create_directory(dir.File("d"));
  std::ofstream(dir.File("huge.png"), std::ios::binary) << PngHeader(10000, 10001);
  struct Case {
    const char* what;
    const char* run;
    const char* says;
  };
  const Case cases[] = {
      {"a PNG of more than 100 megapixels", "\"$T\" huge.png -o out.pcx",
       "talvex-picture: huge.png is a 10000x10001 PNG, more than 100 megapixels\n"},
      {"an empty file", ": > empty; \"$T\" empty -o out.pcx",
       "talvex-picture: empty is an empty file\n"},
      {"a truncated JPEG",
       "convert rose: -resize 640x480! JPEG:t; head -c 4000 t > in; "
       "\"$T\" in -o out.pcx 2>&1 >/dev/null | cut -c1-44 >&2",
       "talvex-picture: in is a truncated JPEG (Prem\n"},
      {"a stream past 256 MB", "head -c 300M /dev/zero | \"$T\" - -o out.pcx",
       "talvex-picture: standard input: more than the 256 MB talvex-picture reads\n"},
      {"a file past 256 MB, by its size", "truncate -s 300M big; \"$T\" big -o out.pcx",
       "talvex-picture: big: more than the 256 MB talvex-picture reads\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stream's refusal may not hold the whole stream in memory.
    const ProcessResult run = InDir(dir, std::string("set -o pipefail; ") + kCeiling + c.run);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, c.says);
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.pcx")));
  }
  // A banner of 20000x1 is an image like any other, as PPM and as PNG (read
  // a row at a time, wider than the image library's policy may take).
  std::string row;
  for (int x = 0; x < 20000; ++x) row += std::string(3, static_cast<char>(x * 255 / 19999));
  std::ofstream(dir.File("banner.ppm"), std::ios::binary) << "P6\n20000 1\n255\n" << row;
  const ProcessResult banner =
      InDir(dir, "\"$T\" banner.ppm -o out.pcx && /usr/bin/python3 " TALVEX_SOURCE_DIR
                 "/scripts/write_png.py 20000x1 banner.png 8 0 0 && \"$T\" banner.png -o out.pcx");
  EXPECT_EQ(banner.exit_code, 0) << banner.err;
  EXPECT_EQ(banner.err, "");
#endif
}

TEST(PicturePhoto, GreyImagesKeepToTheFourGreys) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTool("convert") || !HaveTool("pcxtoppm"))
    GTEST_SKIP() << "ImageMagick or netpbm missing";
  TempDir dir;
  // A black-and-white photo (JPEG, with its noise) and a black silhouette on
  // white whose edges are smoothed into greys.
  ASSERT_EQ(InDir(dir,
                  "convert rose: -resize 640x480! -colorspace Gray -quality 80 bw.jpg && "
                  "convert -size 640x480 xc:white -fill black -draw 'circle 320,240 320,60' "
                  "-draw 'polygon 20,20 300,50 40,400' silhouette.png")
                .exit_code,
            0);
  const std::set<uint32_t> greys = {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF};
  for (const char* source : {"bw.jpg", "silhouette.png"})
    for (const char* dither :
         {"--dither=diffusion", "--dither=ordered", "--dither=none", "--for-clips"}) {
      SCOPED_TRACE(std::string(source) + " " + dither);
      ASSERT_EQ(
          InDir(dir, std::string("\"$T\" ") + source + " " + dither + " -o out.pcx").exit_code, 0);
      const std::vector<uint32_t> shown = Colours(dir, "out.pcx");
      ASSERT_EQ(shown.size(), 640u * 480u);
      const auto colour =
          std::find_if(shown.begin(), shown.end(), [&](uint32_t c) { return greys.count(c) == 0; });
      EXPECT_EQ(colour, shown.end()) << "a pixel of colour at " << (colour - shown.begin());
    }
#endif
}

}  // namespace
