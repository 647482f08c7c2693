// The real binary in a real X server: the picture on screen, a drag cut into a
// clip through the "Save bitmap" dialog, Cancel, a failing name, Esc.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/process.h"
#include "support/read_file.h"
#include "support/reference_clip.h"
#include "support/talvex_window.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Exists;
using testing_support::kDacExactColours;
using testing_support::ReadFile;
using testing_support::RgbImage;
using testing_support::RunProcess;
using testing_support::WaitFor;
using testing_support::WritePpm;

uint32_t PaletteColour(int i) { return kDacExactColours[i]; }

// The test picture's colour index at (x, y): blocks, stripes and a checkered band.
int PictureIndex(int x, int y) {
  if (y >= 200 && y < 260) return ((x + y) & 1) ? 14 : 1;
  if (x < 64) return 0;
  return ((x / 40) + (y / 30) * 3 + (x * y / 997)) % 16;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::TalvexWindow::Available() || !testing_support::HaveTool("ppmtopcx") ||
        !testing_support::HaveTool("pcxtoppm"))
      GTEST_SKIP() << "needs Xvfb, xdotool, ImageMagick and netpbm";
    // The picture is encoded by netpbm and decoded by netpbm for the reference.
    WritePpm(dir_ + "/pal.ppm", 16, 1, [](int x, int) { return PaletteColour(x); });
    WritePpm(dir_ + "/pic.ppm", 640, 480,
             [](int x, int y) { return PaletteColour(PictureIndex(x, y)); });
    ASSERT_EQ(0, RunProcess({"sh", "-c",
                             "ppmtopcx -palette=" + dir_ + "/pal.ppm " + dir_ + "/pic.ppm > " +
                                 dir_ + "/pic.pcx 2>/dev/null"})
                     .exit_code);
    ASSERT_EQ(
        0,
        RunProcess({"sh", "-c", "pcxtoppm " + dir_ + "/pic.pcx > " + dir_ + "/ref.ppm"}).exit_code);
    ASSERT_TRUE(testing_support::ReadPpm(dir_ + "/ref.ppm", reference_));
    // Colour index of each reference pixel, through the file's own palette.
    const std::array<uint32_t, 16> palette = testing_support::ShownPalette(dir_ + "/pic.pcx");
    index_.resize(640 * 480);
    for (int i = 0; i < 640 * 480; ++i) {
      uint32_t rgb = reference_.At(i % 640, i / 640);
      index_[i] = -1;
      for (int k = 0; k < 16 && index_[i] < 0; ++k)
        if (palette[k] == rgb) index_[i] = k;
      ASSERT_GE(index_[i], 0);
    }
  }

  // Starts talvex on the picture in the test's folder and puts the pointer in
  // the picture's bottom right corner.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(w_.Start(dir_, "pic.pcx"));
    // At this screen size the picture's scale is 1.
    ASSERT_EQ(w_.layout().scale, 1);
    w_.MoveTo(639, 479);
  }

  // Returns whether the screen shows the picture, except around the pointer at (px, py).
  bool ShowsPicture(int px = 639, int py = 479, int* mismatches = nullptr) {
    RgbImage shot;
    if (!w_.Shot(shot)) return false;
    int bad = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (x >= px - 2 && x <= px + 20 && y >= py - 2 && y <= py + 24) continue;
        if (w_.PicturePixel(shot, x, y) != PaletteColour(index_[y * 640 + x])) ++bad;
      }
    if (mismatches) *mismatches = bad;
    return bad == 0;
  }

  // Returns the clip of the reference picture's inclusive rectangle.
  std::string Clip(int x1, int y1, int x2, int y2) const {
    return testing_support::ReferenceClip([&](int x, int y) { return index_[y * 640 + x]; }, x1, y1,
                                          x2, y2);
  }

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  RgbImage reference_;
  std::vector<int> index_;
  testing_support::TalvexWindow w_{TALVEX_BINARY};
};

TEST_F(WindowTest, ShowsPictureAndCutsAClipThroughTheDialog) {
  Start();
  int bad = -1;
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";

  const std::string clip = dir_ + "/cut.clp";
  ASSERT_NO_FATAL_FAILURE(w_.CutAs(100, 80, 230, 150, "cut.clp"));
  ASSERT_TRUE(WaitFor([&] { return Exists(clip) && !w_.DialogShown(); }, 30s));
  EXPECT_EQ(Clip(100, 80, 230, 150), ReadFile(clip));

  w_.MoveTo(639, 479);
  EXPECT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";
  EXPECT_EQ(0, w_.Finish()) << w_.talvex().Output();
}

// Modified keys typed into the real window reach the name field as a PC
// delivers them: Ctrl+H erases, Alt+B types nothing, Ctrl+M ends editing.
TEST_F(WindowTest, ModifiedKeysActAsOnAPc) {
  Start();
  ASSERT_NO_FATAL_FAILURE(w_.Drag(100, 80, 130, 100));
  ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
  w_.Key("Tab");
  w_.Type("ab");
  w_.Key("ctrl+h");
  w_.Key("alt+b");
  w_.Key("shift+Tab");  // 0, 15: the field has no use for it
  w_.Type("c");
  w_.Key("ctrl+m");
  w_.Key("Return");
  const std::string clip = dir_ + "/ac";
  ASSERT_TRUE(WaitFor([&] { return Exists(clip) && !w_.DialogShown(); }, 30s))
      << RunProcess({"ls", dir_}).out;
  EXPECT_EQ(Clip(100, 80, 130, 100), ReadFile(clip));
  EXPECT_EQ(0, w_.Finish()) << w_.talvex().Output();
}

TEST_F(WindowTest, CancelWritesNothingAndABadNameShowsTheErrorBox) {
  Start();
  // A drag up and to the left, then Cancel.
  ASSERT_NO_FATAL_FAILURE(w_.Drag(300, 300, 250, 240));
  ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
  w_.ClickCancel();
  ASSERT_TRUE(WaitFor([&] { return !w_.DialogShown(); }, 30s));
  w_.MoveTo(639, 479);
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";

  // A name in a missing directory: the error box, closed by Ok.
  const std::string missing = dir_ + "/none/x.clp";
  ASSERT_NO_FATAL_FAILURE(w_.CutAs(10, 10, 60, 40, "none/x.clp"));
  ASSERT_NO_FATAL_FAILURE(w_.CloseTheErrorBox());
  w_.MoveTo(639, 479);
  EXPECT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";
  EXPECT_FALSE(Exists(missing));
  EXPECT_EQ(0, w_.Finish()) << w_.talvex().Output();
  // Neither the cancelled nor the failed save left a clip behind.
  EXPECT_EQ("0\n", RunProcess({"sh", "-c", "ls " + dir_ + " | grep -c clp"}).out);
}

// Typed as a clip name, the picture's own name (as given, or spelled with
// "./") is refused with the error box and the picture keeps its bytes.
TEST_F(WindowTest, ThePicturesOwnNameIsNeverOverwritten) {
  const std::string picture = ReadFile(dir_ + "/pic.pcx");
  auto listing = [&] { return RunProcess({"ls", "-A", dir_}).out; };
  const std::string before = listing();
  Start();
  for (const char* name : {"pic.pcx", "./pic.pcx"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(w_.CutAs(10, 10, 60, 40, name));
    ASSERT_NO_FATAL_FAILURE(w_.CloseTheErrorBox());
  }
  EXPECT_EQ(0, w_.Finish()) << w_.talvex().Output();
  EXPECT_EQ(ReadFile(dir_ + "/pic.pcx"), picture);
  EXPECT_EQ(listing(), before);  // nothing left beside it
}

// A FIFO as the clip name: without a reader the save is refused at once;
// with a reader that stops reading, the save waits and Ctrl+C still ends the
// run.
TEST_F(WindowTest, AFifoAsTheClipNameNeverHangs) {
  ASSERT_EQ(mkfifo((dir_ + "/pipe.clp").c_str(), 0600), 0);
  Start();
  // The full screen: the checkered band alone takes more than a pipe holds.
  ASSERT_NO_FATAL_FAILURE(w_.CutAs(0, 0, 639, 479, "pipe.clp"));
  ASSERT_NO_FATAL_FAILURE(w_.CloseTheErrorBox());

  const int reader = ::open((dir_ + "/pipe.clp").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{reader};
  ASSERT_NO_FATAL_FAILURE(w_.CutAs(0, 0, 639, 479, "pipe.clp"));
  // The pipe is full: the save waits for the reader.
  auto queued = [&] {
    int n = 0;
    return ::ioctl(reader, FIONREAD, &n) == 0 ? n : 0;
  };
  ASSERT_TRUE(WaitFor([&] { return queued() >= 65536; }, 30s)) << queued();
  w_.talvex().Kill(SIGINT);
  EXPECT_EQ(w_.talvex().Wait(60s), 255) << w_.talvex().Output();
  EXPECT_NE(w_.talvex().Output().find("^C"), std::string::npos) << w_.talvex().Output();
}

// Sets or removes environment variables of this test process, which the
// programs it starts inherit, and puts them back when it goes.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_)
      value ? (void)::setenv(name.c_str(), value->c_str(), 1) : (void)::unsetenv(name.c_str());
  }
  // Sets `name` to `value`, or removes it when `value` is null.
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? (void)::setenv(name.c_str(), value, 1) : (void)::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Dead keys still type the code page's letters with the window's short Compose
// table: on a keyboard layout with dead keys, a dead acute, grave, diaeresis,
// circumflex and tilde before a letter reach the name field as one letter each.
TEST_F(WindowTest, DeadKeysTypeTheCodePagesLetters) {
  if (!testing_support::HaveTool("setxkbmap")) GTEST_SKIP() << "needs setxkbmap";
  ASSERT_TRUE(w_.StartServer());
  ASSERT_EQ(0, RunProcess({"setxkbmap", "us", "-variant", "intl"}, {w_.x().env()}).exit_code);
  testing_support::TempDir home;  // no Compose file of the user's own
  ScopedEnvironment env;
  env.Set("HOME", home.path().c_str());
  env.Set("LC_ALL", "C.UTF-8");
  env.Set("XCOMPOSEFILE", nullptr);
  env.Set("XDG_CONFIG_HOME", nullptr);
  Start();
  ASSERT_NO_FATAL_FAILURE(w_.Drag(100, 80, 120, 90));
  ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
  w_.Key("Tab");
  const std::pair<const char*, const char*> kSequences[] = {{"dead_acute", "e"},
                                                            {"dead_grave", "a"},
                                                            {"dead_diaeresis", "u"},
                                                            {"dead_circumflex", "o"},
                                                            {"dead_tilde", "n"}};
  for (const auto& [dead, letter] : kSequences) {
    w_.Key(dead);
    w_.Key(letter);
  }
  w_.Key("Return");
  w_.Key("Return");
  const std::string clip = dir_ + "/\xC3\xA9\xC3\xA0\xC3\xBC\xC3\xB4\xC3\xB1";  // éàüôñ
  EXPECT_TRUE(WaitFor([&] { return Exists(clip) && !w_.DialogShown(); }, 30s))
      << w_.talvex().Output();
  EXPECT_EQ(Clip(100, 80, 120, 90), ReadFile(clip));
  EXPECT_EQ(0, w_.Finish()) << w_.talvex().Output();
}

}  // namespace
