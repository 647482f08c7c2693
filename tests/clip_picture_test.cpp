// talvex-clip cut against pictures Talvex would show as garbage: refused with
// talvex's words unless --as-is; a palette other than the standard one worth
// a line; option values attached as getopt takes them; info on standard input.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/video/standard_palette.h"
#include "support/pcx_encoder.h"
#include "support/process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;

#ifdef TALVEX_CLIP_BINARY
// Runs talvex-clip with `args` in `dir`; returns what it did.
ProcessResult Clip(const TempDir& dir, const std::vector<std::string>& args) {
  // Bash takes the folder as $0 and the binary as $1, so "$@" runs the binary with the arguments
  // that follow. Running from inside the folder lets bare names such as std.pcx resolve, and error
  // messages name the files exactly as given.
  std::vector<std::string> argv = {"bash", "-c", "cd \"$0\" && exec \"$@\"", dir.path(),
                                   TALVEX_CLIP_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv);
}
#endif

// Builds a 16-entry PCX header palette from the standard colours, widening each 6-bit component to
// 8 bits with Expand6.
PcxColorTable Standard() {
  PcxColorTable t{};
  for (int i = 0; i < 16; ++i)
    t[i] = {pc::Expand6(pc::kStandardColours[i].r), pc::Expand6(pc::kStandardColours[i].g),
            pc::Expand6(pc::kStandardColours[i].b)};
  return t;
}

TEST(ClipPicture, CutRefusesWhatTalvexWouldShowAsGarbage) {
#ifndef TALVEX_CLIP_BINARY
  GTEST_SKIP() << "talvex-clip is not built (no libpng)";
#else
  // ImageMagick makes the two inputs that the encoder cannot make: a PNG, and an 8-bit
  // single-plane PCX.
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick not installed";
  TempDir dir;
  // Every pixel is index 9, so any 10x10 cut is a single run.
  const std::vector<uint8_t> pixels(640 * 480, 9);
  PcxColorTable standard = Standard();
  ASSERT_TRUE(WriteFileBytes(dir.File("std.pcx"), EncodePcx(pixels, 640, 480, standard)));
  // The same colours as the header may hold them: A8h is AAh to the VGA.
  PcxColorTable rounded = standard;
  // Clearing the low two bits turns each expanded value into one the VGA reads the same way. For
  // example, AAh becomes A8h, and both keep the 6-bit value 2Ah. The second case therefore expects
  // no palette line.
  for (auto& c : rounded)
    for (auto& v : c) v = static_cast<uint8_t>(v & 0xFC);
  ASSERT_TRUE(WriteFileBytes(dir.File("rounded.pcx"), EncodePcx(pixels, 640, 480, rounded)));
  PcxColorTable swapped = standard;
  // Swapping two entries keeps the same set of colours but breaks the standard order, which alone
  // is enough to produce the palette line.
  std::swap(swapped[1], swapped[2]);
  ASSERT_TRUE(WriteFileBytes(dir.File("own.pcx"), EncodePcx(pixels, 640, 480, swapped)));
  ASSERT_TRUE(WriteFileBytes(dir.File("small.pcx"), EncodePcx(pixels, 320, 200, standard)));
  // Only the exit code is checked. If convert fails, the later cases would fail anyway for lack of
  // their files.
  ASSERT_EQ(RunProcess({"bash", "-c",
                        "cd '" + dir.path() +
                            "' && convert -size 640x480 xc:red PNG:photo.png && convert -size "
                            "640x480 xc:red -colors 16 -type palette PCX:eight.pcx"})
                .exit_code,
            0);
  const std::string way_out = ": Talvex shows 640x480 pictures of 4 planes x 1 bit; convert it: ";
  const std::string palette_line =
      ": its 16 colours are not the standard ones in the standard order; the clip keeps colour "
      "indexes, which show other colours wherever the standard palette is used\n";
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string err;  // exactly
    bool writes;
  };
  // Exit 2 covers input that is not a PCX at all and usage errors; exit 1 covers a PCX with the
  // wrong size or layout. The --as-is cases cut the same refused pictures and write a clip, and
  // the 8-bit picture still gets the palette line.
  const Case cases[] = {
      {{"cut", "std.pcx", "-g", "10x10+0+0", "-o", "out.clp"}, 0, "", true},
      {{"cut", "rounded.pcx", "-g10x10+0+0", "-oout.clp"}, 0, "", true},
      {{"cut", "own.pcx", "--geometry=10x10+0+0", "--output=out.clp"},
       0,
       "talvex-clip: own.pcx" + palette_line,
       true},
      {{"cut", "photo.png", "-g", "10x10+0+0", "-o", "out.clp"},
       2,
       "talvex-clip: photo.png is not a PCX file" + way_out +
           "talvex-picture photo.png -o photo16.pcx; or cut it as it is: --as-is\n",
       false},
      {{"cut", "eight.pcx", "-g", "10x10+0+0", "-o", "out.clp"},
       1,
       "talvex-clip: eight.pcx is 8 bits in 1 plane, 640x480" + way_out +
           "talvex-picture eight.pcx -o eight16.pcx; or cut it as it is: --as-is\n",
       false},
      {{"cut", "small.pcx", "-g", "10x10+0+0", "-o", "out.clp"},
       1,
       "talvex-clip: small.pcx is 1 bit in 4 planes, 320x200" + way_out +
           "talvex-picture small.pcx -o small16.pcx; or cut it as it is: --as-is\n",
       false},
      {{"cut", "small.pcx", "-g", "10x10+0+0", "-o", "out.clp", "--as-is"}, 0, "", true},
      {{"cut", "eight.pcx", "--as-is", "-g", "10x10+0+0", "-o", "out.clp"},
       0,
       "talvex-clip: eight.pcx" + palette_line,
       true},
      {{"cut", "std.pcx", "-g", "10x10+0+0", "-s3"},
       2,
       "talvex-clip: unknown option -s3\nTry 'talvex-clip --help'.\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Removing the output first means the exists check reflects only this case's run.
    std::filesystem::remove(dir.File("out.clp"));
    const ProcessResult r = Clip(dir, c.args);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(std::filesystem::exists(dir.File("out.clp")), c.writes);
    if (c.writes) {
      // The other clips here store width and height as two 16-bit little-endian values followed by
      // (colour, count) runs. So 10x10 pixels of colour 9 give 4 header bytes plus the single run
      // (9, 100).
      EXPECT_EQ(ReadFile(dir.File("out.clp")).size(), 4u + 2u);  // one run of 100
    }
  }
#endif
}

TEST(ClipPicture, OptionValuesAttachedAndInfoOnStandardInput) {
#ifndef TALVEX_CLIP_BINARY
  GTEST_SKIP() << "talvex-clip is not built (no libpng)";
#else
  TempDir dir;
  // A 2x1 clip whose only run is colour 3 with a count of 2.
  ASSERT_TRUE(WriteFileBytes(dir.File("c.clp"), {2, 0, 1, 0, 3, 2}));
  // The same scale and output given in all four forms getopt accepts. Each one must produce the
  // byte-identical PNG.
  const std::vector<std::vector<std::string> > same = {
      {"topng", "c.clp", "-s", "3", "-o", "a.png"},
      {"topng", "c.clp", "-s3", "-oa.png"},
      {"topng", "c.clp", "--scale=3", "--output=a.png"},
      {"topng", "c.clp", "--scale", "3", "--output", "a.png"},
  };
  std::string first;
  for (const auto& args : same) {
    SCOPED_TRACE(testing::PrintToString(args));
    std::filesystem::remove(dir.File("a.png"));
    const ProcessResult r = Clip(dir, args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string png = ReadFile(dir.File("a.png"));
    EXPECT_FALSE(png.empty());
    // The first PNG becomes the reference; the later spellings are compared against it.
    if (first.empty()) first = png;
    EXPECT_EQ(png, first);
  }
  // Each line is a usage error, which exits with 2. The cases are: a missing value, an empty
  // value, a scale of 0, and an option that info does not take.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"topng", "c.clp", "-s"},
                                              {"topng", "c.clp", "--scale="},
                                              {"topng", "c.clp", "-s0"},
                                              {"topng", "c.clp", "-o"},
                                              {"cut", "x.pcx", "-g"},
                                              {"info", "--as-is"}})
    EXPECT_EQ(Clip(dir, bad).exit_code, 2) << testing::PrintToString(bad);
  // With no file name, info reads the clip from standard input and reports it under the name "-".
  const ProcessResult info =
      RunProcess({"bash", "-c", "\"$0\" info < \"$1\"", TALVEX_CLIP_BINARY, dir.File("c.clp")});
  EXPECT_EQ(info.exit_code, 0);
  EXPECT_EQ(info.out, "-: 2x1, 1 runs, 6 bytes\n");
#endif
}

}  // namespace
