// Talvex names what it shows: a picture whose header says another layout than
// the one its reader shows as it is gets one line on standard error before the
// window opens; a picture shown as it is gets none; the exit code stays the run's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pcx_encoder.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;

const char kNoWindow[] = "talvex: cannot open the graphics window: no display\n";
const char kWayOut[] = ": Talvex shows 640x480 pictures of 4 planes x 1 bit; convert it: ";

TEST(PictureNote, AnotherLayoutIsNamedBeforeTheWindowOpens) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick not installed";
  TempDir dir;
  PcxColorTable palette{};
  ASSERT_TRUE(WriteFileBytes(dir.File("small.pcx"),
                             EncodePcx(std::vector<uint8_t>(70 * 46, 3), 70, 46, palette)));
  ASSERT_EQ(
      RunProcess({"bash", "-c",
                  "cd '" + dir.path() +
                      "' && convert -size 800x600 xc:red -colors 16 -type palette "
                      "PCX:big.pcx && convert -size 640x480 gradient:red-blue -colors 16 PPM:- | "
                      "ppmtopcx -quiet -packed > PACKED.PCX && "
                      "convert -size 640x480 xc:red PNG:photo.pcx"})
          .exit_code,
      0);
  struct Case {
    std::string argument;
    std::string note;  // empty: none
  };
  const std::string sample = std::string(TALVEX_SOURCE_DIR) + "/data/sample.pcx";
  const Case cases[] = {
      {sample, ""},
      {"missing.pcx", ""},
      {"big.pcx", "big.pcx is 8 bits in 1 plane, 800x600" + std::string(kWayOut) +
                      "talvex-picture big.pcx -o big16.pcx"},
      {"packed", "PACKED.PCX is 4 bits in 1 plane, 640x480" + std::string(kWayOut) +
                     "talvex-picture PACKED.PCX -o PACKED16.PCX"},
      {"small.pcx", "small.pcx is 1 bit in 4 planes, 70x46" + std::string(kWayOut) +
                        "talvex-picture small.pcx -o small16.pcx"},
      {"photo.pcx", "photo.pcx is not a PCX file" + std::string(kWayOut) +
                        "talvex-picture photo.pcx -o photo16.pcx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const ProcessResult r = RunProcess(
        {"bash", "-c", "cd \"$0\" && exec \"$1\" \"$2\"", dir.path(), TALVEX_BINARY, c.argument},
        {"DISPLAY="});
    if (c.argument == "missing.pcx") {
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.err, "");
      continue;
    }
    // Without a display the run ends as it always has: exit 1.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, c.note.empty() ? kNoWindow : "talvex: " + c.note + "\n" + kNoWindow);
  }
}

}  // namespace
