// talvex-picture as a whole program: every kind of image becomes a picture
// that Talvex's own reader shows in the right colours (pcxtoppm reading the
// same pixels), and every kind of bad input ends with one line, exit 2 and no
// file. The fixtures are made here, by ImageMagick and netpbm.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/video/standard_palette.h"
#include "picture/pcx_reader.h"
#include "support/pcx_encoder.h"
#include "support/ppm.h"
#include "support/process.h"
#include "support/program_run.h"
#include "support/read_file.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;

// The size every converted picture must have: ShowAsTalvex, Share and DisagreesWithNetpbm all
// index pixels as y * kW + x over this grid.
constexpr int kW = 640, kH = 480;

#ifdef TALVEX_PICTURE_BINARY
// The build defines this only when the tool exists; each test checks the same macro and skips
// without it, so kTool is used only inside those branches.
const char kTool[] = TALVEX_PICTURE_BINARY;
#endif

// Each test that makes fixtures needs ImageMagick's convert and both netpbm converters, and skips
// if any one is missing.
bool HaveTools() { return HaveTool("convert") && HaveTool("ppmtopcx") && HaveTool("pcxtoppm"); }

// Runs `script` in `dir` with bash; returns whether it succeeded.
bool Shell(const TempDir& dir, const std::string& script) {
  // set -e stops the script at its first failing command, so a broken fixture step fails here
  // instead of a later step running on stale files. The path sits in single quotes, so it must not
  // contain one.
  return RunProcess({"bash", "-c", "set -e; cd '" + dir.path() + "'; " + script}).exit_code == 0;
}

// The picture as Talvex's reader shows it: each pixel's index and the palette.
struct ShownPicture {
  // Starts true, so a run that never reaches the load reads as a failure.
  bool failed = true;
  std::vector<uint8_t> indexes;
  uint8_t palette[16][3] = {};
};

// Loads the PCX with Talvex's own loader on the emulated PC. It then reads back every one of the
// 640x480 pixels from the VGA, and the 48 palette bytes the loader left.
ShownPicture ShowAsTalvex(const std::string& pcx) {
  ShownPicture shown;
  ScriptedHost host;
  RunOnMachine(host, [&] {
    pc::Vga& vga = pc::Pc().vga();
    vga.SetMode(0x12);
    LoadPcx(pcx);
    shown.failed = LoadFailed;
    // Sized and filled even when the load failed; callers check failed before using the pixels.
    shown.indexes.resize(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        shown.indexes[y * kW + x] = static_cast<uint8_t>(vga.Pixel(x, y));
    // 48 is 16 colours times 3 components, copied flat from the loader's palette array.
    std::copy(&PcxPalette[0][0], &PcxPalette[0][0] + 48, &shown.palette[0][0]);
  });
  return shown;
}

// Returns the share of the 100x100 box centred on (x, y) that has colour `index`.
double Share(const ShownPicture& shown, int x, int y, int index) {
  // dy and dx run from -50 to 49, so the box spans x-50..x+49. For (160, 240) that is columns
  // 110..209 and rows 190..289, inside the left half. Nothing checks bounds, so the centre must
  // lie at least 50 pixels from every edge.
  int same = 0;
  for (int dy = -50; dy < 50; ++dy)
    for (int dx = -50; dx < 50; ++dx) same += shown.indexes[(y + dy) * kW + x + dx] == index;
  // 10000 is the box's pixel count, so the tests' 0.99 allows at most 100 pixels of another
  // colour.
  return same / 10000.0;
}

// Returns how many pixels pcxtoppm reads in other colours than Talvex shows.
int DisagreesWithNetpbm(const TempDir& dir, const std::string& pcx, const ShownPicture& shown) {
  // Returns -1 for any failure of pcxtoppm or of reading its output, and the tests expect 0.
  if (!Shell(dir, "pcxtoppm -quiet '" + pcx + "' > netpbm.ppm")) return -1;
  RgbImage theirs;
  // A size other than 640x480 also returns -1, because the loop below walks the same grid as
  // Talvex's pixels.
  if (!ReadPpm(dir.File("netpbm.ppm"), theirs) || theirs.width != kW || theirs.height != kH)
    return -1;
  int wrong = 0;
  for (int i = 0; i < kW * kH; ++i)
    for (int k = 0; k < 3; ++k)
      wrong += (theirs.rgb[3 * i + k] >> 2) != shown.palette[shown.indexes[i]][k];
  return wrong;
}

// A JPEG's EXIF block saying "turn 90 degrees clockwise to show" (orientation 6).
const char kExifRotate90[] =
    "\\xff\\xe1\\x00\\x22Exif\\x00\\x00II*\\x00\\x08\\x00\\x00\\x00\\x01\\x00"
    "\\x12\\x01\\x03\\x00\\x01\\x00\\x00\\x00\\x06\\x00\\x00\\x00\\x00\\x00\\x00\\x00";

TEST(PictureTool, EveryKindOfImageBecomesAPictureTalvexShows) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTools()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  // One folder serves every case. Each case rewrites `in`, and out.pcx is removed before each run.
  TempDir dir;
  // Left half dark red (colour 4), right half dark blue (1): a flipped or
  // turned image shows at once.
  ASSERT_TRUE(Shell(dir,
                    "convert -size 320x480 xc:'#aa0000' -size 320x480 xc:'#0000aa' +append L.png;"
                    "convert L.png -depth 8 L.ppm"));
  struct Case {
    const char* what;
    // A null make marks the EXIF case, whose script is built below.
    const char* make;  // writes `in` from L.png
    int left, right;   // the colours in the middle of each half
  };
  // Keeps the first two bytes of t.jpg, the JPEG start marker, then inserts the EXIF block, then
  // appends the rest of the file from its third byte.
  const std::string exif =
      std::string("{ head -c 2 t.jpg; printf '") + kExifRotate90 + "'; tail -c +3 t.jpg; } > in";
  // Most cases expect red (4) on the left and blue (1) on the right; the grey, alpha and one-bit
  // cases expect other pairs. The GIF holds two frames, L.png first. The 800x600 and 70x46 cases
  // are still read on the 640x480 grid, so the tool must bring them to that size.
  const Case cases[] = {
      {"PNG, indexed", "cp L.png in", 4, 1},
      {"PNG, 16 bits", "convert L.png -depth 16 PNG48:in", 4, 1},
      {"PNG, grey",
       "convert -size 320x480 xc:'#555555' -size 320x480 xc:'#aaaaaa' +append "
       "-colorspace Gray PNG:in",
       8, 7},
      {"PNG, alpha",
       "convert -size 320x480 xc:'rgba(170,0,0,0.3)' -size 320x480 "
       "xc:'rgba(255,255,255,1)' +append PNG32:in",
       0, 15},
      {"JPEG", "convert L.png -quality 95 JPEG:in", 4, 1},
      {"JPEG, CMYK", "convert L.png -colorspace CMYK -quality 95 JPEG:in", 4, 1},
      {"JPEG, EXIF orientation", nullptr, 4, 1},
      {"GIF, the first frame", "convert L.png -size 640x480 xc:white GIF:in", 4, 1},
      {"BMP", "convert L.png BMP:in", 4, 1},
      {"TIFF", "convert L.png TIFF:in", 4, 1},
      {"WebP", "convert L.png -define webp:lossless=true WEBP:in", 4, 1},
      {"PPM", "cp L.ppm in", 4, 1},
      {"PCX, 8 bits in 1 plane (ImageMagick)", "convert L.png -colors 16 -type palette PCX:in", 4,
       1},
      {"PCX, 4 bits packed", "ppmtopcx -quiet -packed L.ppm > in", 4, 1},
      {"PCX, 8 bits (netpbm)", "ppmtopcx -quiet -8bit L.ppm > in", 4, 1},
      {"PCX, 24 bits", "ppmtopcx -quiet -24bit L.ppm > in", 4, 1},
      {"PCX, 1 bit in 2 planes", "ppmtopcx -quiet -planes=2 L.ppm > in", 4, 1},
      {"PCX, 1 bit in 1 plane",
       "convert -size 320x480 xc:black -size 320x480 xc:white +append "
       "PPM:- | ppmtopcx -quiet > in",
       0, 15},
      {"PCX, 800x600", "convert L.png -resize 800x600! PCX:in", 4, 1},
      {"PCX, 70x46", "convert L.png -resize 70x46! PCX:in", 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed first, so a case that writes nothing cannot pass on the previous case's output.
    std::filesystem::remove(dir.File("out.pcx"));
    const std::string make = c.make != nullptr
                                 ? std::string(c.make)
                                 : "convert L.png -rotate -90 -quality 95 JPEG:t.jpg; " + exif;
    ASSERT_TRUE(Shell(dir, make));
    const ProcessResult run = RunProcess({kTool, dir.File("in"), "-o", dir.File("out.pcx")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // --check must accept the converted file; the later test shows it exits 0 only for pictures in
    // the standard colours.
    EXPECT_EQ(RunProcess({kTool, "--check", dir.File("out.pcx")}).exit_code, 0);
    const ShownPicture shown = ShowAsTalvex(dir.File("out.pcx"));
    ASSERT_FALSE(shown.failed);
    // (160, 240) and (480, 240) are the centres of the left and right halves.
    EXPECT_GE(Share(shown, 160, 240, c.left), 0.99) << "left half";
    EXPECT_GE(Share(shown, 480, 240, c.right), 0.99) << "right half";
    // Zero means Talvex's palette and indexes give pcxtoppm's colour for every component of every
    // pixel.
    EXPECT_EQ(DisagreesWithNetpbm(dir, "out.pcx", shown), 0);
  }
#endif
}

TEST(PictureTool, PicturesInTheStandardColoursComeOutPixelForPixel) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTools()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  TempDir dir;
  std::vector<uint8_t> indexes(kW * kH);
  for (int i = 0; i < kW * kH; ++i)
    indexes[i] = static_cast<uint8_t>((i % kW / 7 + i / kW / 5 + (i % 3 == 0)) % 16);
  PcxColorTable standard{};
  for (int i = 0; i < 16; ++i)
    standard[i] = {pc::Expand6(pc::kStandardColours[i].r), pc::Expand6(pc::kStandardColours[i].g),
                   pc::Expand6(pc::kStandardColours[i].b)};
  // A picture Talvex shows as it is, and the same drawing as a PNG.
  ASSERT_TRUE(WriteFileBytes(dir.File("as_is.pcx"), EncodePcx(indexes, kW, kH, standard)));
  // The PNG is pcxtoppm's reading of as_is.pcx, so both inputs draw the same pixels.
  ASSERT_TRUE(Shell(dir, "pcxtoppm -quiet as_is.pcx | pnmtopng > clipart.png"));
  for (const char* name : {"as_is.pcx", "clipart.png"}) {
    // Every dither mode must leave a picture already in the standard colours unchanged, index for
    // index.
    for (const char* dither : {"--dither=diffusion", "--dither=ordered", "--dither=none"}) {
      SCOPED_TRACE(std::string(name) + " " + dither);
      const ProcessResult run =
          RunProcess({kTool, dir.File(name), dither, "-o", dir.File("out.pcx")});
      ASSERT_EQ(run.exit_code, 0) << run.err;
      const ShownPicture shown = ShowAsTalvex(dir.File("out.pcx"));
      // Compares all 307200 indexes in one check.
      EXPECT_EQ(shown.indexes, indexes);
    }
  }
#endif
}

TEST(PictureTool, BadInputEndsWithOneLineAndNoFile) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTools()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  struct Case {
    const char* what;
    const char* make;  // writes `in` (and whatever else the case needs)
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no image", "echo 'just text' > in", {"in", "-o", "out.pcx"}},
      {"a truncated PNG",
       "convert -size 640x480 xc:gray +noise Random PNG:t; head -c 3000 t > in",
       {"in", "-o", "out.pcx"}},
      {"a truncated JPEG",
       "convert rose: -resize 640x480! JPEG:t; head -c 4000 t > in",
       {"in", "-o", "out.pcx"}},
      {"0x0", "printf 'P6\\n0 0\\n255\\n' > in", {"in", "-o", "out.pcx"}},
      {"a PNM that declares 400 megapixels",
       "printf 'P5\\n20000 20000\\n255\\n\\0\\0' > in",
       {"in", "-o", "out.pcx"}},
      {"a GIF that declares 65535x65535",
       "printf 'GIF89a\\xff\\xff\\xff\\xff\\0\\0\\0,\\0\\0\\0\\0\\xff\\xff\\xff\\xff\\0\\x02\\0;' "
       "> in",
       {"in", "-o", "out.pcx"}},
      {"a missing image", "true", {"missing.png", "-o", "out.pcx"}},
      {"a directory as the image", "mkdir in", {"in", "-o", "out.pcx"}},
      {"an output in a missing folder", "cp L.png in", {"in", "-o", "nowhere/out.pcx"}},
      {"a directory as the output", "cp L.png in; mkdir out.pcx", {"in", "-o", "out.pcx"}},
      {"the input as the output", "cp L.png in", {"in", "-o", "in"}},
      {"the input as the output through a link",
       "cp L.png in; ln -s in out.pcx",
       {"in", "-o", "out.pcx"}},
      {"a palette from no PCX", "cp L.png in", {"in", "--palette=L.png", "-o", "out.pcx"}},
      {"a usage error", "cp L.png in", {"in", "--dither=fast", "-o", "out.pcx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so one case's leftovers cannot hide or fake another's.
    TempDir dir;
    // L.png is made before each case's own script, so the cases that copy it find it.
    ASSERT_TRUE(Shell(dir, "convert -size 64x48 xc:'#aa0000' PNG:L.png; " + std::string(c.make)));
    std::vector<std::string> before;
    // Listed after the fixtures exist, so only files the tool adds or removes make a difference.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      before.push_back(e.path());
    // Compared again after the run: the tool must leave its input untouched, even when told to
    // write over it directly or through a link.
    const std::string in_bytes = ReadFile(dir.File("in"));
    // Run in the folder, so that the names are relative as a user types them.
    std::vector<std::string> argv = {"bash", "-c", "cd \"$0\" && exec \"$@\"", dir.path(), kTool};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = RunProcess(argv);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    // rfind with position 0 returns 0 only when stderr starts with the prefix.
    EXPECT_EQ(result.err.rfind("talvex-picture: ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'),
              c.args[1] == "--dither=fast" ? 2 : 1)
        << result.err;
    std::vector<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) after.push_back(e.path());
    // directory_iterator gives no fixed order, so both lists are sorted before the compare.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "a file was left";
    EXPECT_EQ(ReadFile(dir.File("in")), in_bytes);
    // Prints each case's time for the log; the test sets no time limit.
    std::printf("  %-44s %6.0f ms\n", c.what, seconds * 1000);
  }
#endif
}

}  // namespace

namespace {

#ifdef TALVEX_PICTURE_BINARY
// Runs `script` (talvex-picture as $T) in `dir`; returns what it did.
ProcessResult InDir(const TempDir& dir, const std::string& script) {
  // $0 is the folder and $1 the tool, stored in T, so scripts call it as $T.
  return RunProcess(
      {"bash", "-c", "cd \"$0\" && T=\"$1\" && " + script, dir.path(), TALVEX_PICTURE_BINARY});
}
#endif

TEST(PictureTool, PalettesStandardInputAndCheck) {
#ifndef TALVEX_PICTURE_BINARY
  GTEST_SKIP() << "talvex-picture is not built (no Magick++)";
#else
  if (!HaveTools()) GTEST_SKIP() << "ImageMagick or netpbm not installed";
  TempDir dir;
  ASSERT_TRUE(Shell(dir, "convert -size 640x480 gradient:'#103050'-'#f0c080' PNG:g.png"));

  // Standard input to standard output, the same bytes as file to file.
  ASSERT_EQ(InDir(dir, "$T g.png -o file.pcx && $T - < g.png > piped.pcx").exit_code, 0);
  EXPECT_EQ(ReadFile(dir.File("piped.pcx")), ReadFile(dir.File("file.pcx")));

  // Adaptive: its own 16 colours, the darkest first, and a line that says so.
  const ProcessResult adaptive = InDir(dir, "$T g.png --palette=adaptive -o adaptive.pcx");
  ASSERT_EQ(adaptive.exit_code, 0);
  // Choosing the adaptive palette must print exactly this one line on stderr and still exit 0.
  EXPECT_EQ(adaptive.err,
            "talvex-picture: clips cut from this picture show their true colours only in its "
            "own palette\n");
  const ShownPicture own = ShowAsTalvex(dir.File("adaptive.pcx"));
  int darkest = 0;
  for (int i = 1; i < 16; ++i) {
    const auto sum = [&](int k) {
      return own.palette[k][0] + own.palette[k][1] + own.palette[k][2];
    };
    // The strict < keeps the earlier index on a tie, so entry 0 passes even when another entry is
    // just as dark.
    if (sum(i) < sum(darkest)) darkest = i;
  }
  EXPECT_EQ(darkest, 0);
  // Exit 1 means a readable PCX that is not in the standard colours; an unreadable file gives 2.
  EXPECT_EQ(InDir(dir, "$T --check adaptive.pcx").exit_code, 1);  // not the standard colours

  // Another picture's colours: the header holds them byte for byte.
  ASSERT_EQ(InDir(dir, "$T g.png --palette=adaptive.pcx -o other.pcx").exit_code, 0);
  const std::string a = ReadFile(dir.File("adaptive.pcx")), b = ReadFile(dir.File("other.pcx"));
  ASSERT_GE(b.size(), 64u);
  // Bytes 16 to 63 of a PCX header are the 16-colour palette, so other.pcx must carry
  // adaptive.pcx's palette unchanged.
  EXPECT_EQ(b.substr(16, 48), a.substr(16, 48));

  // --check: one line a file; 0 only when every one is shown as it is in the standard colours.
  ASSERT_TRUE(Shell(dir, "convert g.png -colors 16 -type palette PCX:eight.pcx"));
  const ProcessResult as_is = InDir(dir, "$T --check file.pcx");
  EXPECT_EQ(as_is.exit_code, 0);
  EXPECT_EQ(as_is.out, "file.pcx: 1 bit in 4 planes, 640x480, standard palette\n");
  // One output line per file, in order, and exit 1 when any file is not a standard-palette PCX. A
  // file that is not a PCX gets its own line and does not stop the files after it.
  const ProcessResult mixed = InDir(dir, "$T --check file.pcx eight.pcx g.png");
  EXPECT_EQ(mixed.exit_code, 1);
  EXPECT_EQ(mixed.out,
            "file.pcx: 1 bit in 4 planes, 640x480, standard palette\n"
            "eight.pcx: 8 bits in 1 plane, 640x480, its own palette\n"
            "g.png: not a PCX file\n");
  EXPECT_EQ(InDir(dir, "$T --check missing.pcx").exit_code, 2);
  EXPECT_EQ(InDir(dir, "$T --help").exit_code, 0);
  EXPECT_EQ(InDir(dir, "$T --version").out, "talvex-picture 1.0\n");
#endif
}

}  // namespace
