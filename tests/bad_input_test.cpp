// What the real binary does with bad input: odd picture files, Ctrl+C, the
// window closed while the "Save bitmap" dialog is open, and no display.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/pcx_encoder.h"
#include "support/process.h"
#include "support/read_file.h"
#include "support/talvex_window.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ReadFile;
using testing_support::RunProcess;
using testing_support::TalvexWindow;
using testing_support::WaitFor;

std::string Sample() { return std::string(TALVEX_SOURCE_DIR) + "/data/sample.pcx"; }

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
  void NeedX() {
    if (!TalvexWindow::Available()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
    ASSERT_TRUE(w_.StartServer());
  }

  // Starts talvex on `picture` in the test's directory and waits for its window.
  // `redirect` is added to the shell's command line (e.g. ">&-").
  void Start(const std::string& picture, const std::string& redirect = "") {
    w_.Start(dir_, picture, redirect);
  }

  // Starts talvex on the sample, drags to open the "Save bitmap" dialog and
  // types `name` into its field.
  void OpenTheDialogAndType(const std::string& name);

  int EscapeAndWait() {
    w_.Key("Escape");
    return w_.talvex().Wait(60s);
  }

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  TalvexWindow w_{TALVEX_BINARY};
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
    ASSERT_NO_FATAL_FAILURE(Start(c.name));
    EXPECT_EQ(0, EscapeAndWait()) << w_.talvex().Output();
    EXPECT_EQ(ReadFile(dir_ + "/" + c.name), c.bytes) << "the picture file was changed";
  }
}

TEST_F(BadInputTest, CtrlCHangUpAndTermEndWithCode255) {
  NeedX();
  for (int sig : {SIGINT, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig);
    ASSERT_NO_FATAL_FAILURE(Start(Sample()));
    w_.talvex().Kill(sig);
    EXPECT_EQ(255, w_.talvex().Wait(60s));
    EXPECT_NE(std::string::npos, w_.talvex().Output().find("^C"));
  }
}

// With standard streams closed, "^C" must not go into the X connection.
TEST_F(BadInputTest, CtrlCEndsWithStandardStreamsClosed) {
  NeedX();
  for (const char* redirect : {">&-", "<&- >&- 2>&-"}) {
    SCOPED_TRACE(redirect);
    ASSERT_NO_FATAL_FAILURE(Start(Sample(), redirect));
    w_.talvex().Kill(SIGINT);
    EXPECT_EQ(255, w_.talvex().Wait(60s));
  }
}

// Standard output on a pipe whose reader is gone: the "^C" can't be written,
// and the run still ends with 255 rather than by the closed pipe.
TEST_F(BadInputTest, CtrlCWithOutputOnAClosedPipeEndsWith255) {
  NeedX();
  ASSERT_NO_FATAL_FAILURE(
      w_.Launch({"sh", "-c", "cd \"$0\" && { \"$1\" \"$2\"; echo $? >status; } | true", dir_,
                 TALVEX_BINARY, Sample()}));
  const int pid = std::atoi(w_.x().Xdo({"getwindowpid", w_.window()}).out.c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGINT), 0);
  EXPECT_EQ(w_.talvex().Wait(60s), 0) << w_.talvex().Output();
  EXPECT_EQ(ReadFile(dir_ + "/status"), "255\n");
}

// The window closed by its close button, or destroyed by another program:
// the run ends with exit code 0 and nothing written.
TEST_F(BadInputTest, ClosingTheWindowDuringTheDialogWritesNothing) {
  NeedX();
  struct Closer {
    const char* what;
    std::function<int(const std::string& window)> close;
  } closers[] = {
#ifdef TALVEX_X_CLOSE
      {"close button",
       [&](const std::string&) {
         return RunProcess({TALVEX_X_CLOSE, "Talvex"}, {w_.x().env()}).exit_code;
       }},
#endif
      {"destroyed by xdotool windowclose",
       [&](const std::string& window) {
         return w_.x().Xdo({"windowclose", window}).exit_code;
       }},
  };
  for (const Closer& c : closers) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(OpenTheDialogAndType("kept.clp"));
    ASSERT_EQ(0, c.close(w_.window()));
    EXPECT_EQ(0, w_.talvex().Wait(60s)) << w_.talvex().Output();
    EXPECT_EQ(std::string::npos, w_.talvex().Output().find("X Error")) << w_.talvex().Output();
    EXPECT_FALSE(testing_support::Exists(dir_ + "/kept.clp"));
  }
}

// A window hidden (minimised) during a drag lets go of the button: after it
// is shown again, the next drag is the user's own.
TEST_F(BadInputTest, HidingTheWindowDuringADragLetsGoOfTheButton) {
  NeedX();
  ASSERT_NO_FATAL_FAILURE(Start(Sample()));
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(50, 50));
  w_.Press();
  w_.MoveTo(90, 80);
  ASSERT_TRUE(w_.TitleSays(TalvexWindow::Position(90, 80) + " - 41 x 31")) << w_.Title();
  w_.x().Xdo({"windowunmap", "--sync", w_.window()});
  w_.Release();
  w_.x().Xdo({"windowmap", "--sync", w_.window()});
  w_.x().Xdo({"windowfocus", "--sync", w_.window()});  // no window manager gives it back
  // The drag ended where the window went away, which opens the dialog;
  // a click on Cancel closes it (Esc only ends Talvex once it is closed).
  ASSERT_TRUE(WaitFor([&] { return !w_.TitleShowsSize() && w_.DialogShown(); }, 30s)) << w_.Title();
  w_.ClickCancel();
  ASSERT_TRUE(WaitFor([&] { return !w_.DialogShown(); }, 30s));
  EXPECT_EQ(0, w_.Finish()) << w_.talvex().Output();
}

// The title shows a size only for what the program takes as a drag: the
// left button alone. A right press, then a left one, is none.
TEST_F(BadInputTest, TitleShowsNoSizeWhenTheRightButtonCameFirst) {
  NeedX();
  ASSERT_NO_FATAL_FAILURE(Start(Sample()));
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(50, 50));
  w_.Press(3);
  w_.Press(1);
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(90, 80));
  EXPECT_FALSE(w_.TitleShowsSize()) << w_.Title();
  w_.Release(1);
  w_.Release(3);
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(639, 479));
  // No drag, so no dialog: Esc ends Talvex at once.
  EXPECT_EQ(0, EscapeAndWait()) << w_.talvex().Output();
}

void BadInputTest::OpenTheDialogAndType(const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(Start(Sample()));
  // Open the "Save bitmap" dialog and type a name, but don't press Ok.
  ASSERT_NO_FATAL_FAILURE(w_.Drag(50, 50, 90, 80));
  ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
  w_.Key("Tab");
  w_.Type(name);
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

// Writes a 640x480 picture all in one colour, `rgb`, under `path`.
void WriteSolidPicture(const std::string& path, std::array<uint8_t, 3> rgb) {
  testing_support::PcxColorTable palette{};
  palette[1] = rgb;
  std::vector<uint8_t> pixels(640 * 480, 1);
  ASSERT_TRUE(
      testing_support::WriteFileBytes(path, testing_support::EncodePcx(pixels, 640, 480, palette)));
}

// Names the shell passes, beside a file that a lossy conversion or a loose
// case rule would open instead.
struct NameCase {
  std::string arg;      // as the shell passes it
  std::string exact;    // the file it names
  std::string decoy;    // a file it must not open
  std::string message;  // the not-found message while `exact` is missing
};

const NameCase kNameCases[] = {
    {"Привет.pcx", "Привет.pcx", "??????.pcx", "Error: Привет.PCX not found.\n"},
    {"caf\xE9", "caf\xE9.PCX", "caf.PCX", "Error: CAF\uFFFD not found.\n"},
    {"bad\xFF.pcx", "bad\xFF.pcx", "bad.pcx", "Error: BAD\uFFFD.PCX not found.\n"},
    {"pic€.pcx", "pic€.pcx", "pic?.pcx", "Error: PIC€.PCX not found.\n"},
    {"a\x1B[2J", "a\x1B[2J.PCX", "a?[2J.PCX", "Error: A←[2J not found.\n"},
    {"bars", "bars.pcx", "bars", "Error: BARS not found.\n"},
};

// Without its file, a name is not found, whatever other file is there; with
// it, it passes the existence test (and then stops for want of a display).
TEST_F(BadInputTest, ANameOpensExactlyTheFileItsBytesName) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.arg);
    WriteFile(dir_ + "/" + c.decoy, ReadFile(Sample()));
    auto run = [&] {
      return RunProcess({"sh", "-c",
                         "cd \"$0\" && exec env -u DISPLAY -u WAYLAND_DISPLAY \"$1\" \"$2\"", dir_,
                         TALVEX_BINARY, c.arg});
    };
    testing_support::ProcessResult r = run();
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ(c.message, r.out);
    WriteFile(dir_ + "/" + c.exact, ReadFile(Sample()));
    r = run();
    EXPECT_EQ(1, r.exit_code);
    EXPECT_EQ(std::string::npos, r.out.find("not found")) << r.out;
    RunProcess({"sh", "-c", "rm -f \"$0\"/*", dir_});
  }
}

// A name differing only in the case of ASCII letters is taken when it is the
// only one; of two such names neither is.
TEST_F(BadInputTest, ANameOpensTheOneFileThatDiffersOnlyInCase) {
  WriteFile(dir_ + "/BARS.pcx", ReadFile(Sample()));
  WriteFile(dir_ + "/bars.PCX.pcx", ReadFile(Sample()));
  auto run = [&] {
    return RunProcess({"sh", "-c",
                       "cd \"$0\" && exec env -u DISPLAY -u WAYLAND_DISPLAY \"$1\" bars", dir_,
                       TALVEX_BINARY});
  };
  testing_support::ProcessResult r = run();
  EXPECT_EQ(1, r.exit_code);
  EXPECT_EQ(std::string::npos, r.out.find("not found")) << r.out;
  WriteFile(dir_ + "/Bars.pcx", ReadFile(Sample()));
  r = run();
  EXPECT_EQ(0, r.exit_code);
  EXPECT_EQ("Error: BARS not found.\n", r.out);
}

// In the window: the picture shown is the one the name's bytes name, not its decoy.
TEST_F(BadInputTest, TheWindowShowsThePictureTheNameNames) {
  NeedX();
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.arg);
    WriteSolidPicture(dir_ + "/" + c.exact, {255, 0, 0});
    WriteSolidPicture(dir_ + "/" + c.decoy, {0, 0, 255});
    ASSERT_NO_FATAL_FAILURE(Start(c.arg));
    testing_support::RgbImage shot;
    uint32_t seen = 0;
    auto red = [&] { return (seen >> 16) > 0xC0 && (seen & 0xFF) < 0x40; };
    auto blue = [&] { return (seen >> 16) < 0x40 && (seen & 0xFF) > 0xC0; };
    EXPECT_TRUE(WaitFor(
        [&] {
          if (!w_.Shot(shot)) return false;
          seen = w_.PicturePixel(shot, 420, 340);
          return red() || blue();
        },
        30s));
    EXPECT_TRUE(red()) << "shown: " << std::hex << seen;
    EXPECT_EQ(0, EscapeAndWait()) << w_.talvex().Output();
    RunProcess({"sh", "-c", "rm -f \"$0\"/*", dir_});
  }
}

// Without a display (and without the runtime folder where a Wayland
// compositor would be found), standard error says so in one line, however
// often the program tries to start graphics.
TEST_F(BadInputTest, NoDisplayStopsAtTheFirstPaletteCall) {
  testing_support::ProcessResult r =
      RunProcess({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "WAYLAND_SOCKET", "-u",
                  "XDG_RUNTIME_DIR", "-u", "SDL_VIDEODRIVER", TALVEX_BINARY, Sample()});
  EXPECT_EQ(1, r.exit_code);
  EXPECT_NE(std::string::npos, r.out.find("BGI Error: Graphics not initialized (use InitGraph)"))
      << r.out << r.err;
  EXPECT_EQ(r.err, "talvex: cannot open the graphics window: no display\n");
}

}  // namespace
