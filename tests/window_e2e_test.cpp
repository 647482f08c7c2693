// The real binary in a real X server: the picture on screen, a drag cut into a
// clip through the "Save bitmap" dialog, Cancel, a failing name, Esc.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "support/process.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using namespace std::chrono_literals;
using testing_support::BackgroundProcess;
using testing_support::ReadFile;
using testing_support::RgbImage;
using testing_support::RunProcess;
using testing_support::WaitFor;
using testing_support::WritePpm;
using testing_support::XServer;

// Sixteen distinct colours, each component a multiple of 4 plus its top bits
// so that the 6-bit display shows them unchanged.
uint32_t PaletteColour(int i) {
  static const uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kColours[i];
}

// The test picture's colour index at (x, y): blocks, stripes and a checkered band.
int PictureIndex(int x, int y) {
  if (y >= 200 && y < 260) return ((x + y) & 1) ? 14 : 1;
  if (x < 64) return 0;
  return ((x / 40) + (y / 30) * 3 + (x * y / 997)) % 16;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Run-length encodes the rectangle of an index picture as a clip file.
std::string EncodeClip(const std::vector<int>& index, int x1, int y1, int x2, int y2) {
  std::string out;
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  out += static_cast<char>(w & 255);
  out += static_cast<char>(w >> 8);
  out += static_cast<char>(h & 255);
  out += static_cast<char>(h >> 8);
  int colour = -1, count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      int c = index[y * 640 + x];
      if (c == colour && count < 255) {
        ++count;
        continue;
      }
      if (count) out += static_cast<char>(colour), out += static_cast<char>(count);
      colour = c;
      count = 1;
    }
  out += static_cast<char>(colour);
  out += static_cast<char>(count);
  return out;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveXTools() || !testing_support::HaveTool("ppmtopcx") ||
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
    std::string pcx = ReadFile(dir_ + "/pic.pcx");
    ASSERT_GE(pcx.size(), 128u);
    index_.resize(640 * 480);
    for (int i = 0; i < 640 * 480; ++i) {
      uint32_t rgb = reference_.At(i % 640, i / 640);
      index_[i] = -1;
      for (int k = 0; k < 16 && index_[i] < 0; ++k) {
        uint32_t p = static_cast<uint8_t>(pcx[16 + 3 * k]) << 16 |
                     static_cast<uint8_t>(pcx[17 + 3 * k]) << 8 |
                     static_cast<uint8_t>(pcx[18 + 3 * k]);
        if (p == rgb) index_[i] = k;
      }
      ASSERT_GE(index_[i], 0);
    }
    x_ = std::make_unique<XServer>();
    ASSERT_TRUE(x_->ok()) << "Xvfb did not start";
  }

  void TearDown() override {
    talvex_.reset();
    x_.reset();
  }

  // Starts talvex on the picture in the test's folder (so that clip names are
  // short relative ones), with `env` added to its environment, and waits for its window.
  void Start(std::vector<std::string> env = {}) {
    env.push_back(x_->env());
    talvex_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"sh", "-c",
                                 "cd '" + dir_ + "' && exec '" + TALVEX_BINARY + "' pic.pcx"},
        env);
    ASSERT_TRUE(WaitFor(
        [&] { return !(window_ = x_->FindWindow("Talvex")).empty() || talvex_->Finished(); }, 60s))
        << talvex_->Output();
    ASSERT_FALSE(window_.empty()) << talvex_->Output();
    int w = 0, h = 0;
    ASSERT_TRUE(x_->Geometry(window_, wx_, wy_, w, h));
    ASSERT_GE(w, 640);
    ASSERT_GE(h, 480);
    // The picture sits centred at an integer scale; at this screen size the scale is 1.
    wx_ += (w - 640) / 2;
    wy_ += (h - 480) / 2;
    Move(639, 479);
  }

  void Move(int x, int y) {
    x_->Xdo({"mousemove", std::to_string(wx_ + x), std::to_string(wy_ + y)});
  }
  void Key(const std::string& k) { x_->Xdo({"key", k}); }
  void Type(const std::string& text) { x_->Xdo({"type", "--delay", "30", text}); }

  // Drags with the left button from (x0, y0) to (x1, y1) in picture pixels.
  void Drag(int x0, int y0, int x1, int y1) {
    Move(x0, y0);
    x_->Xdo({"mousedown", "1"});
    Move((x0 + x1) / 2, (y0 + y1) / 2);
    Move(x1, y1);
    ASSERT_TRUE(WaitFor(
        [&] {
          // The rubber band's left or right edge at mid height (corners keep their colour).
          int my = (y0 + y1) / 2;
          return ScreenPixel(x0, my) != PaletteColour(index_[my * 640 + x0]) || DialogShown();
        },
        20s));
    x_->Xdo({"mouseup", "1"});
  }

  uint32_t ScreenPixel(int x, int y) {
    RgbImage shot;
    if (!x_->Screenshot(shot)) return 0xFFFFFFFFu;
    return shot.At(wx_ + x, wy_ + y);
  }

  // Returns whether the screen shows the picture, except around the pointer at (px, py).
  bool ShowsPicture(int px = 639, int py = 479, int* mismatches = nullptr) {
    RgbImage shot;
    if (!x_->Screenshot(shot)) return false;
    int bad = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (x >= px - 2 && x <= px + 20 && y >= py - 2 && y <= py + 24) continue;
        if (shot.At(wx_ + x, wy_ + y) != PaletteColour(index_[y * 640 + x])) ++bad;
      }
    if (mismatches) *mismatches = bad;
    return bad == 0;
  }

  // The "Save bitmap" box body is drawn in colour 7 at (145, 190).
  bool DialogShown() {
    return ScreenPixel(300, 190) == PaletteColour(7) && ScreenPixel(141, 101) == PaletteColour(1);
  }
  // The error box body at (200, 205).
  bool ErrorBoxShown() {
    return ScreenPixel(200, 205) == PaletteColour(7) && ScreenPixel(191, 151) == PaletteColour(1);
  }

  // Drags the rectangle, waits for the "Save bitmap" dialog and saves it as
  // `name` (typed into the field, then Enter twice: end editing, Ok).
  void CutAs(int x0, int y0, int x1, int y1, const std::string& name) {
    Drag(x0, y0, x1, y1);
    ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
    Key("Tab");
    Type(name);
    Key("Return");
    Key("Return");
  }
  // Waits for the error box and closes it with its Ok button.
  void CloseTheErrorBox() {
    ASSERT_TRUE(WaitFor([&] { return ErrorBoxShown(); }, 30s));
    Move(320, 192);
    x_->Xdo({"click", "1"});
    ASSERT_TRUE(WaitFor([&] { return !ErrorBoxShown(); }, 30s));
  }

  int Finish() {
    Move(639, 479);
    Key("Escape");
    return talvex_->Wait(30s);
  }

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  RgbImage reference_;
  std::vector<int> index_;
  std::unique_ptr<XServer> x_;
  std::unique_ptr<BackgroundProcess> talvex_;
  std::string window_;
  int wx_ = 0, wy_ = 0;
};

TEST_F(WindowTest, ShowsPictureAndCutsAClipThroughTheDialog) {
  Start();
  int bad = -1;
  ASSERT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";

  const std::string clip = dir_ + "/cut.clp";
  ASSERT_NO_FATAL_FAILURE(CutAs(100, 80, 230, 150, "cut.clp"));
  ASSERT_TRUE(WaitFor([&] { return Exists(clip) && !DialogShown(); }, 30s));
  EXPECT_EQ(EncodeClip(index_, 100, 80, 230, 150), ReadFile(clip));

  Move(639, 479);
  EXPECT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";
  EXPECT_EQ(0, Finish()) << talvex_->Output();
}

// Modified keys typed into the real window reach the name field as a PC
// delivers them: Ctrl+H erases, Alt+B types nothing, Ctrl+M ends editing.
TEST_F(WindowTest, ModifiedKeysActAsOnAPc) {
  Start();
  Drag(100, 80, 130, 100);
  ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
  Key("Tab");
  Type("ab");
  Key("ctrl+h");
  Key("alt+b");
  Key("shift+Tab");  // 0, 15: the field has no use for it
  Type("c");
  Key("ctrl+m");
  Key("Return");
  const std::string clip = dir_ + "/ac";
  ASSERT_TRUE(WaitFor([&] { return Exists(clip) && !DialogShown(); }, 30s))
      << RunProcess({"ls", dir_}).out;
  EXPECT_EQ(EncodeClip(index_, 100, 80, 130, 100), ReadFile(clip));
  EXPECT_EQ(0, Finish()) << talvex_->Output();
}

TEST_F(WindowTest, CancelWritesNothingAndABadNameShowsTheErrorBox) {
  Start();
  // A drag up and to the left, then Cancel.
  Drag(300, 300, 250, 240);
  ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
  Move(355, 168);
  x_->Xdo({"click", "1"});
  ASSERT_TRUE(WaitFor([&] { return !DialogShown(); }, 30s));
  Move(639, 479);
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";

  // A name in a missing directory: the error box, closed by Ok.
  const std::string missing = dir_ + "/none/x.clp";
  ASSERT_NO_FATAL_FAILURE(CutAs(10, 10, 60, 40, "none/x.clp"));
  ASSERT_NO_FATAL_FAILURE(CloseTheErrorBox());
  Move(639, 479);
  EXPECT_TRUE(WaitFor([&] { return ShowsPicture(639, 479, &bad); }, 30s))
      << bad << " pixels differ";
  EXPECT_FALSE(Exists(missing));
  EXPECT_EQ(0, Finish()) << talvex_->Output();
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
    ASSERT_NO_FATAL_FAILURE(CutAs(10, 10, 60, 40, name));
    ASSERT_NO_FATAL_FAILURE(CloseTheErrorBox());
  }
  EXPECT_EQ(0, Finish()) << talvex_->Output();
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
  ASSERT_NO_FATAL_FAILURE(CutAs(0, 0, 639, 479, "pipe.clp"));
  ASSERT_NO_FATAL_FAILURE(CloseTheErrorBox());

  const int reader = ::open((dir_ + "/pipe.clp").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{reader};
  ASSERT_NO_FATAL_FAILURE(CutAs(0, 0, 639, 479, "pipe.clp"));
  // The pipe is full: the save waits for the reader.
  auto queued = [&] {
    int n = 0;
    return ::ioctl(reader, FIONREAD, &n) == 0 ? n : 0;
  };
  ASSERT_TRUE(WaitFor([&] { return queued() >= 65536; }, 30s)) << queued();
  talvex_->Kill(SIGINT);
  EXPECT_EQ(talvex_->Wait(60s), 255) << talvex_->Output();
  EXPECT_NE(talvex_->Output().find("^C"), std::string::npos) << talvex_->Output();
}

// Dead keys still type the code page's letters with the window's short Compose
// table: on a keyboard layout with dead keys, a dead acute, grave, diaeresis,
// circumflex and tilde before a letter reach the name field as one letter each.
TEST_F(WindowTest, DeadKeysTypeTheCodePagesLetters) {
  if (!testing_support::HaveTool("setxkbmap")) GTEST_SKIP() << "needs setxkbmap";
  ASSERT_EQ(0, RunProcess({"sh", "-c", x_->env() + " setxkbmap us -variant intl"}).exit_code);
  testing_support::TempDir home;  // no Compose file of the user's own
  Start({"HOME=" + home.path(), "LC_ALL=C.UTF-8", "XCOMPOSEFILE", "XDG_CONFIG_HOME"});
  Drag(100, 80, 120, 90);
  ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
  Key("Tab");
  const std::pair<const char*, const char*> kSequences[] = {{"dead_acute", "e"},
                                                            {"dead_grave", "a"},
                                                            {"dead_diaeresis", "u"},
                                                            {"dead_circumflex", "o"},
                                                            {"dead_tilde", "n"}};
  for (const auto& [dead, letter] : kSequences) {
    Key(dead);
    Key(letter);
  }
  Key("Return");
  Key("Return");
  const std::string clip = dir_ + "/\xC3\xA9\xC3\xA0\xC3\xBC\xC3\xB4\xC3\xB1";  // éàüôñ
  EXPECT_TRUE(WaitFor([&] { return Exists(clip) && !DialogShown(); }, 30s)) << talvex_->Output();
  EXPECT_EQ(EncodeClip(index_, 100, 80, 120, 90), ReadFile(clip));
  EXPECT_EQ(0, Finish()) << talvex_->Output();
}

}  // namespace
