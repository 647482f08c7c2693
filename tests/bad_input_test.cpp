// What the real binary does with bad input: odd picture files, Ctrl+C, the
// window closed while the "Save bitmap" dialog is open, and no display.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "support/process.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using namespace std::chrono_literals;
using testing_support::BackgroundProcess;
using testing_support::RunProcess;
using testing_support::WaitFor;
using testing_support::XServer;

std::string Sample() { return std::string(TALVEX_SOURCE_DIR) + "/data/sample.pcx"; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

class BadInputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    talvex_.reset();
    x_.reset();
  }

  void NeedX() {
    if (!testing_support::HaveXTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
    x_ = std::make_unique<XServer>();
    ASSERT_TRUE(x_->ok());
  }

  // Starts talvex on `picture` in the test's directory and waits for its window.
  void Start(const std::string& picture) {
    talvex_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{
            "sh", "-c", "cd '" + dir_ + "' && exec '" + TALVEX_BINARY + "' '" + picture + "'"},
        std::vector<std::string>{x_->env()});
    ASSERT_TRUE(
        WaitFor([&] { return !x_->FindWindow("Talvex").empty() || talvex_->Finished(); }, 60s));
    ASSERT_FALSE(x_->FindWindow("Talvex").empty()) << talvex_->Output();
  }

  int EscapeAndWait() {
    x_->Xdo({"key", "Escape"});
    return talvex_->Wait(60s);
  }

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  std::unique_ptr<XServer> x_;
  std::unique_ptr<BackgroundProcess> talvex_;
};

// Pictures that open but are not what they claim: each shows what it decodes
// to (black where there is no data) and Esc ends with exit code 0.
TEST_F(BadInputTest, OddPicturesShowAndEndNormally) {
  NeedX();
  std::string sample = ReadFile(Sample());
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.pcx", ""},
      {"short.pcx", sample.substr(0, 100)},
      {"truncated.pcx", sample.substr(0, sample.size() / 2)},
      {"random.pcx", RandomBytes(70000, 1)},
      {"huge.pcx", sample + RandomBytes(10 * 1024 * 1024, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir_ + "/" + c.name, c.bytes);
    Start(c.name);
    EXPECT_EQ(0, EscapeAndWait()) << talvex_->Output();
    EXPECT_EQ(ReadFile(dir_ + "/" + c.name), c.bytes) << "the picture file was changed";
  }
}

TEST_F(BadInputTest, CtrlCInTheTerminalEndsWithCode255) {
  NeedX();
  Start(Sample());
  talvex_->Kill(SIGINT);
  EXPECT_EQ(255, talvex_->Wait(60s));
  EXPECT_NE(std::string::npos, talvex_->Output().find("^C"));
}

TEST_F(BadInputTest, ClosingTheWindowDuringTheDialogWritesNothing) {
#ifndef TALVEX_X_CLOSE
  GTEST_SKIP() << "needs the X11 close tool";
#else
  NeedX();
  Start(Sample());
  // Open the "Save bitmap" dialog and type a name, but don't press Ok.
  std::string win = x_->FindWindow("Talvex");
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(x_->Geometry(win, x, y, w, h));
  x += (w - 640) / 2;
  y += (h - 480) / 2;
  x_->Xdo({"mousemove", std::to_string(x + 50), std::to_string(y + 50)});
  x_->Xdo({"mousedown", "1"});
  x_->Xdo({"mousemove", std::to_string(x + 90), std::to_string(y + 80)});
  x_->Xdo({"mouseup", "1"});
  testing_support::RgbImage shot;
  ASSERT_TRUE(WaitFor(
      [&] {
        return x_->Screenshot(shot) && shot.At(x + 300, y + 190) != shot.At(x + 300, y + 260);
      },
      30s));
  x_->Xdo({"key", "Tab"});
  x_->Xdo({"type", "kept.clp"});
  ASSERT_EQ(0, RunProcess({TALVEX_X_CLOSE, "Talvex"}, {x_->env()}).exit_code);
  EXPECT_EQ(0, talvex_->Wait(60s)) << talvex_->Output();
  struct stat st;
  EXPECT_NE(0, ::stat((dir_ + "/kept.clp").c_str(), &st));
#endif
}

// A picture that exists but can't be read counts as not found. As root every
// file is readable, so the binary then runs as the unprivileged user "nobody".
TEST_F(BadInputTest, UnreadablePictureIsNotFound) {
  std::string pic = dir_ + "/secret.pcx";
  WriteFile(pic, ReadFile(Sample()));
  ASSERT_EQ(0, ::chmod(pic.c_str(), 0));
  ASSERT_EQ(0, ::chmod(dir_.c_str(), 0755));
  std::vector<std::string> argv{TALVEX_BINARY, pic};
  if (::geteuid() == 0) {
    if (!testing_support::HaveTool("setpriv")) GTEST_SKIP() << "needs setpriv to drop root";
    argv.insert(argv.begin(), {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
    if (RunProcess({argv[0], argv[1], argv[2], argv[3], argv[4]}).exit_code != 0)
      GTEST_SKIP() << "the binary can't be run as nobody from here";
  }
  testing_support::ProcessResult r = RunProcess(argv);
  EXPECT_EQ(0, r.exit_code) << r.err;
  std::string upper = pic;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ("Error: " + upper + " not found.\n", r.out);
}

TEST_F(BadInputTest, NoDisplayStopsAtTheFirstPaletteCall) {
  testing_support::ProcessResult r = RunProcess({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                                 "-u", "SDL_VIDEODRIVER", TALVEX_BINARY, Sample()});
  EXPECT_EQ(1, r.exit_code);
  EXPECT_NE(std::string::npos, r.out.find("BGI Error: Graphics not initialized (use InitGraph)"))
      << r.out << r.err;
}

}  // namespace
