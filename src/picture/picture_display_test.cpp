#include "picture/picture_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dialog/graphics_startup.h"
#include "os/real_file_system.h"
#include "pc/files/dos_file.h"
#include "pc/machine.h"
#include "picture/video_bios_calls.h"
#include "platform/graph.h"
#include "support/failing_file_system.h"
#include "support/pcx_encoder.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::EncodePcx;
using testing_support::PcxColorTable;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;
using testing_support::SnapshotPixel;
using testing_support::WriteFileBytes;

const char kNotInitialized[] = "BGI Error: Graphics not initialized (use InitGraph)";

class ShowPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory name long enough that the picture's full path exceeds 79 characters.
    dir_ = std::filesystem::path(temp_.path()) / std::string(70, 'd');
    std::filesystem::create_directories(dir_);
    for (int i = 0; i < 16; ++i)
      palette_[i] = {uint8_t(i * 17), uint8_t(255 - i * 17), uint8_t(i * 5)};
    palette_[7] = {255, 128, 3};
    pixels_.resize(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels_[y * 640 + x] = static_cast<uint8_t>((x / 40 + y) % 16);
    path_ = (dir_ / "Picture.PCX").string();
    ASSERT_GT(path_.size(), 79u);
    ASSERT_TRUE(WriteFileBytes(path_, EncodePcx(pixels_, 640, 480, palette_)));
  }

  // Runs start-up as the program does, then ShowPicture(name); returns the exit code.
  int Show(ScriptedHost& host, const std::string& name, const std::function<void()>& after = {},
           pc::FileSystem* files = nullptr) {
    return RunOnMachine(
        host,
        [&] {
          InitGraphics(VGA, VGAHi);
          if (host.graphics_open()) PutPixel(5, 5, 9);  // cleared by the second mode set
          ShowPicture(name);
          if (after) after();
        },
        {}, files);
  }

  testing_support::TempDir temp_;
  std::filesystem::path dir_;
  std::string path_;
  PcxColorTable palette_{};
  std::vector<uint8_t> pixels_;
};

TEST_F(ShowPictureTest, ShowsThePictureInItsOwnColours) {
  ScriptedHost host;
  uint16_t background = 99;
  int drawn = -1;
  int code = Show(host, path_, [&] {
    background = GetBkColor();
    SetColor(7);
    PutPixel(0, 0, 7);
    drawn = pc::Pc().vga().Pixel(0, 0);
  });
  ASSERT_EQ(code, 0) << host.output();
  const auto& end = host.end();
  EXPECT_TRUE(end.display_enabled);
  EXPECT_EQ(background, 0);
  EXPECT_EQ(drawn, 7);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(end.palette[i], i);
    pc::Rgb6 want{uint8_t(palette_[i][0] >> 2), uint8_t(palette_[i][1] >> 2),
                  uint8_t(palette_[i][2] >> 2)};
    EXPECT_EQ(end.dac[end.palette[i]], want) << i;
  }
  EXPECT_EQ(end.dac[end.palette[7]], (pc::Rgb6{63, 32, 0}));
  int wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((x || y) && SnapshotPixel(end, x, y) != pixels_[y * 640 + x]) ++wrong;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(end.heap_blocks, 0u);
}

// The picture comes through a named pipe: its writer looks at the display
// once the reader has opened the file and waits for the header.
// Whether the display was off at every read of the picture, and the count of reads.
bool dark_at_every_read = true;
int reads = 0;

void NoteDisplayAtRead() {
  ++reads;
  dark_at_every_read = dark_at_every_read && !pc::Pc().vga().display_enabled();
}

TEST_F(ShowPictureTest, DisplayIsDarkWhileTheReaderRuns) {
  dark_at_every_read = true;
  reads = 0;
  os::RealFileSystem real;
  testing_support::FailingFileSystem files(real);
  files.before_read = NoteDisplayAtRead;
  ScriptedHost host;
  int code = Show(host, path_, {}, &files);
  EXPECT_EQ(code, 0);
  EXPECT_GT(reads, 0);
  EXPECT_TRUE(dark_at_every_read);
  EXPECT_TRUE(host.end().display_enabled);
  EXPECT_EQ(host.end().dac[host.end().palette[7]], (pc::Rgb6{63, 32, 0}));
}

TEST_F(ShowPictureTest, FileGoneSinceTheExistenceTestEndsInTextMode) {
  std::filesystem::remove(path_);
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  ScriptedHost host;
  int code = Show(host, "sub/../Picture.PCX");
  std::filesystem::current_path(old);
  EXPECT_EQ(code, 0);
  std::string full = dir_.string() + "/Picture.PCX";
  EXPECT_NE(host.output().find("File " + full + " not found.\r\n"), std::string::npos)
      << host.output();
  EXPECT_EQ(host.end().mode, 3);
  EXPECT_TRUE(host.end().display_enabled);
  EXPECT_EQ(host.end().heap_blocks, 0u);
}

// Without graphics the picture is still decoded, in the dark, and the first
// palette call ends the run; the display is not switched on again.
TEST_F(ShowPictureTest, NoDisplayStopsAtThePaletteWithTheDisplayOff) {
  ScriptedHost host;
  host.set_display(false);
  int code = Show(host, path_);
  EXPECT_EQ(code, 1);
  EXPECT_NE(host.output().find(kNotInitialized), std::string::npos) << host.output();
  const auto& end = host.end();
  EXPECT_FALSE(end.display_enabled);
  EXPECT_EQ(SnapshotPixel(end, 639, 479), pixels_[479 * 640 + 639]);
  EXPECT_EQ(SnapshotPixel(end, 100, 3), pixels_[3 * 640 + 100]);
}

// The BIOS functions themselves are the video BIOS's tests (pc/vga_test.cpp);
// here each call's effect, one after the other.
TEST(VideoBiosCalls, RefreshAndModeSet) {
  const struct {
    const char* what;
    std::function<void()> call;
    bool display_on;
    uint8_t mode;
  } steps[] = {
      {"screen off", [] { SetRefresh(true); }, false, 0x12},
      {"screen on", [] { SetRefresh(false); }, true, 0x12},
      {"text mode", [] { SetVideoMode(3); }, true, 3},
      {"graphics mode", [] { SetVideoMode(0x12); }, true, 0x12},
  };
  ScriptedHost host;
  RunOnMachine(host, [&] {
    pc::Vga& vga = pc::Pc().vga();
    vga.SetMode(0x12);
    for (const auto& s : steps) {
      s.call();
      EXPECT_EQ(vga.display_enabled(), s.display_on) << s.what;
      EXPECT_EQ(vga.mode(), s.mode) << s.what;
    }
  });
}

}  // namespace
