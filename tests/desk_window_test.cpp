// The window's desktop features in the real binary under a real X server:
// the pointer nudged by Ctrl+arrows, and the magnifier with its readout.
// The program never sees these keys or the wheel.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/message_boxes.h"
#include "app/save_box.h"
#include "dialog/dialog.h"
#include "host/desk_magnifier.h"
#include "host/desk_text.h"
#include "host/layout.h"
#include "support/pcx_encoder.h"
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
using testing_support::XServer;

// Sixteen colours that the 6-bit DAC shows unchanged.
constexpr uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The picture's colour index at (x, y): small blocks, so that neighbours differ.
int PictureIndex(int x, int y) { return (x / 3 + (y / 2) * 5 + x * y / 301) % 16; }

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Run-length encodes the inclusive rectangle of the picture as a clip file.
std::string EncodeClip(int x1, int y1, int x2, int y2) {
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  std::string out{static_cast<char>(w & 255), static_cast<char>(w >> 8), static_cast<char>(h & 255),
                  static_cast<char>(h >> 8)};
  int colour = -1, count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int c = PictureIndex(x, y);
      if (c == colour && count < 255) {
        ++count;
        continue;
      }
      if (count) out += {static_cast<char>(colour), static_cast<char>(count)};
      colour = c;
      count = 1;
    }
  out += {static_cast<char>(colour), static_cast<char>(count)};
  return out;
}

class DeskWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveXTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
    testing_support::PcxColorTable palette;
    for (int i = 0; i < 16; ++i)
      palette[i] = {static_cast<uint8_t>(kColours[i] >> 16), static_cast<uint8_t>(kColours[i] >> 8),
                    static_cast<uint8_t>(kColours[i])};
    std::vector<uint8_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<uint8_t>(PictureIndex(x, y));
    ASSERT_TRUE(testing_support::WriteFileBytes(
        dir_ + "/pic.pcx", testing_support::EncodePcx(pixels, 640, 480, palette)));
  }

  void TearDown() override {
    talvex_.reset();
    x_.reset();
  }

  // Starts an X server of the given size and talvex in it, in the test's
  // folder (clip names are short relative ones), and waits for the window;
  // the picture's scale is the largest that fits the screen.
  void Start(int screen_w, int screen_h) {
    x_ = std::make_unique<XServer>(screen_w, screen_h);
    ASSERT_TRUE(x_->ok()) << "Xvfb did not start";
    talvex_ = std::make_unique<BackgroundProcess>(
        std::vector<std::string>{"sh", "-c",
                                 "cd '" + dir_ + "' && exec '" + TALVEX_BINARY + "' pic.pcx"},
        std::vector<std::string>{x_->env()});
    ASSERT_TRUE(WaitFor(
        [&] { return !(window_ = x_->FindWindow("Talvex")).empty() || talvex_->Finished(); }, 60s))
        << talvex_->Output();
    ASSERT_FALSE(window_.empty()) << talvex_->Output();
    ASSERT_TRUE(x_->Geometry(window_, wx_, wy_, ww_, wh_));
    layout_ = host::CentreIn(ww_, wh_);
  }

  // Moves the real pointer onto picture pixel (x, y) and waits until the
  // program's pointer is there.
  void MoveTo(int x, int y) {
    int wx, wy;
    host::ScreenToWindow(layout_, x, y, &wx, &wy);
    x_->Xdo({"mousemove", std::to_string(wx_ + wx), std::to_string(wy_ + wy)});
    ASSERT_TRUE(TitleSays(Position(x, y))) << Title();
  }
  void Keys(const std::string& key, int times) {
    std::vector<std::string> args{"key", "--delay", "40"};
    for (int i = 0; i < times; ++i) args.push_back(key);
    x_->Xdo(args);
  }
  static std::string Position(int x, int y) {
    return " - " + std::to_string(x) + "," + std::to_string(y);
  }
  std::string Title() { return x_->Xdo({"getwindowname", window_}).out; }
  // Returns whether the title comes to contain `text` within a generous time.
  bool TitleSays(const std::string& text) {
    return WaitFor([&] { return Title().find(text) != std::string::npos; }, 20s);
  }

  // Returns the window pixel (wx, wy) of a screenshot.
  uint32_t At(const RgbImage& shot, int wx, int wy) { return shot.At(wx_ + wx, wy_ + wy); }

  // Returns how many picture pixels differ from the picture, away from the pointer at (px, py).
  int PictureMismatches(int px, int py) {
    RgbImage shot;
    if (!x_->Screenshot(shot)) return -1;
    const int s = layout_.scale;
    int bad = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (x >= px && x < px + 11 && y >= py && y < py + 17) continue;
        if (At(shot, layout_.x + x * s, layout_.y + y * s) != kColours[PictureIndex(x, y)]) ++bad;
      }
    return bad;
  }

  // The "Save bitmap" box body is drawn in colour 7 at (145, 190).
  bool DialogShown() {
    RgbImage shot;
    if (!x_->Screenshot(shot)) return false;
    const int s = layout_.scale;
    return At(shot, layout_.x + 300 * s, layout_.y + 190 * s) == kColours[7] &&
           At(shot, layout_.x + 141 * s, layout_.y + 101 * s) == kColours[1];
  }

  int Finish() {
    Keys("Escape", 1);
    return talvex_->Wait(30s);
  }

  // Returns the window-relative screen position of picture pixel (x, y), as xdotool takes it.
  std::vector<std::string> ScreenAt(int x, int y) {
    int wx, wy;
    host::ScreenToWindow(layout_, x, y, &wx, &wy);
    return {std::to_string(wx_ + wx), std::to_string(wy_ + wy)};
  }
  // A fast drag from (x0, y0) through `via` to (x1, y1), pressed, moved and
  // released in one xdotool call: the last motion and the release come
  // back to back. Waits for the dialog.
  void FastDrag(int x0, int y0, const std::vector<std::pair<int, int>>& via, int x1, int y1) {
    MoveTo(x0, y0);
    std::vector<std::string> args{"mousedown", "1"};
    for (const auto& [x, y] : via) {
      args.push_back("mousemove");
      for (const std::string& a : ScreenAt(x, y)) args.push_back(a);
    }
    args.push_back("mousemove");
    for (const std::string& a : ScreenAt(x1, y1)) args.push_back(a);
    args.insert(args.end(), {"mouseup", "1"});
    x_->Xdo(args);
    ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s)) << Title();
  }
  // Presses Cancel in the open dialog; waits until it is gone.
  void Cancel() {
    const TBoxRect c = SaveBoxOnScreen(kSaveCancel);
    MoveTo((c.X1 + c.X2) / 2, (c.Y1 + c.Y2) / 2);
    x_->Xdo({"click", "1"});
    ASSERT_TRUE(WaitFor([&] { return !DialogShown(); }, 30s));
  }
  // Types `name` into the open dialog and presses Ok; waits until the file
  // is there and the dialog gone.
  void SaveAs(const std::string& name) {
    Keys("Tab", 1);
    x_->Xdo({"type", "--delay", "30", name});
    Keys("Return", 2);
    ASSERT_TRUE(WaitFor([&] { return Exists(dir_ + "/" + name) && !DialogShown(); }, 30s));
  }

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  std::unique_ptr<XServer> x_;
  std::unique_ptr<BackgroundProcess> talvex_;
  std::string window_;
  int wx_ = 0, wy_ = 0, ww_ = 0, wh_ = 0;
  host::Layout layout_;
};

// Ctrl+Right five times moves the program's pointer by exactly five pixels,
// Ctrl+Shift+arrows by eight, at scales 1, 2 and 3; a drag whose end is nudged
// cuts a clip of exactly the nudged size, released where the pointer was nudged to.
TEST_F(DeskWindowTest, CtrlArrowsNudgeThePointerAndFinishADrag) {
  struct Case {
    int screen_w, screen_h, scale;
  } cases[] = {{800, 600, 1}, {1400, 1050, 2}, {1920, 1440, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    Start(c.screen_w, c.screen_h);
    ASSERT_EQ(layout_.scale, c.scale);
    MoveTo(100, 100);
    Keys("ctrl+Right", 5);
    ASSERT_TRUE(TitleSays(Position(105, 100))) << Title();
    Keys("ctrl+shift+Down", 2);
    ASSERT_TRUE(TitleSays(Position(105, 116))) << Title();

    x_->Xdo({"mousedown", "1"});
    ASSERT_TRUE(TitleSays(Position(105, 116) + " - 1 x 1")) << Title();
    Keys("ctrl+shift+Right", 3);
    Keys("ctrl+Right", 2);
    Keys("ctrl+Down", 7);
    Keys("ctrl+Up", 1);
    ASSERT_TRUE(TitleSays(Position(131, 122) + " - 27 x 7")) << Title();
    x_->Xdo({"mouseup", "1"});
    ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
    const std::string clip = "nudged" + std::to_string(c.scale) + ".clp";
    Keys("Tab", 1);
    x_->Xdo({"type", "--delay", "30", clip});
    Keys("Return", 2);
    ASSERT_TRUE(WaitFor([&] { return Exists(dir_ + "/" + clip) && !DialogShown(); }, 30s));
    EXPECT_EQ(ReadFile(dir_ + "/" + clip), EncodeClip(105, 116, 131, 122));
    EXPECT_EQ(Finish(), 0) << talvex_->Output();
    talvex_.reset();
    x_.reset();
  }
}

// Full screen shows the picture at its largest scale with black borders
// around it. Xvfb has no window manager to make a window full screen, so the
// window is stretched over the whole screen instead: the same letterbox. The
// pointer maps to the right pixel both ways: the real pointer onto the
// program's, a pointer over the borders onto the nearest edge pixel, and a
// nudge moves the real pointer onto the middle of the nudged pixel.
TEST_F(DeskWindowTest, TheLetterboxOfFullScreenMapsThePointerToItsPixel) {
  Start(1400, 1050);
  x_->Xdo({"windowmove", window_, "0", "0", "windowsize", window_, "1400", "1050"});
  ASSERT_TRUE(WaitFor(
      [&] { return x_->Geometry(window_, wx_, wy_, ww_, wh_) && ww_ == 1400 && wh_ == 1050; },
      20s));
  layout_ = host::CentreIn(ww_, wh_);
  ASSERT_EQ(layout_.scale, 2);
  ASSERT_EQ(layout_.x, 60);
  ASSERT_EQ(layout_.y, 45);
  // The window has taken the new size once the picture shows in the new layout
  // (all but the pointer's 11x17 pixels, wherever it is); pointer motions
  // before that would be mapped by the old one.
  int off = -1;
  ASSERT_TRUE(WaitFor([&] { return (off = PictureMismatches(0, 0)) >= 0 && off <= 11 * 17; }, 30s))
      << off << " pixels differ";
  MoveTo(0, 0);
  MoveTo(639, 479);
  struct Border {
    int wx, wy, x, y;
  } borders[] = {{5, 5, 0, 0}, {1395, 1045, 639, 479}, {700, 20, 320, 0}, {30, 600, 0, 277}};
  for (const Border& b : borders) {
    x_->Xdo({"mousemove", std::to_string(wx_ + b.wx), std::to_string(wy_ + b.wy)});
    EXPECT_TRUE(TitleSays(Position(b.x, b.y))) << b.wx << "," << b.wy << ": " << Title();
  }
  MoveTo(333, 222);
  Keys("ctrl+Right", 5);
  ASSERT_TRUE(TitleSays(Position(338, 222))) << Title();
  int real_x = -1, real_y = -1;
  std::istringstream where(x_->Xdo({"getmouselocation", "--shell"}).out);
  for (std::string line; std::getline(where, line);) {
    if (line.rfind("X=", 0) == 0) real_x = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) real_y = std::stoi(line.substr(2));
  }
  int want_x, want_y;
  host::ScreenToWindow(layout_, 338, 222, &want_x, &want_y);
  EXPECT_EQ(real_x, wx_ + want_x);
  EXPECT_EQ(real_y, wy_ + want_y);
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(338, 222)) == 0; }, 20s))
      << bad << " pixels differ";
  RgbImage shot;
  ASSERT_TRUE(x_->Screenshot(shot));
  for (const Border& b : borders) EXPECT_EQ(At(shot, b.wx, b.wy), 0u) << b.wx << "," << b.wy;
  EXPECT_EQ(Finish(), 0) << talvex_->Output();
}

// In the dialog, Ctrl+arrows move the pointer and leave the name alone: typed
// "ab", Ctrl+Left twice, then "c" saves "abc", where Left would have given "cab".
TEST_F(DeskWindowTest, CtrlArrowsInTheDialogChangeNothingInTheField) {
  Start(800, 600);
  MoveTo(300, 300);
  x_->Xdo({"mousedown", "1"});
  MoveTo(320, 310);
  x_->Xdo({"mouseup", "1"});
  ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
  Keys("Tab", 1);
  x_->Xdo({"type", "--delay", "30", "ab"});
  Keys("ctrl+Left", 2);
  ASSERT_TRUE(TitleSays(Position(318, 310))) << Title();
  x_->Xdo({"type", "c"});
  Keys("Return", 2);
  ASSERT_TRUE(WaitFor([&] { return Exists(dir_ + "/abc") && !DialogShown(); }, 30s));
  EXPECT_FALSE(Exists(dir_ + "/cab"));
  EXPECT_EQ(ReadFile(dir_ + "/abc"), EncodeClip(300, 300, 320, 310));
  EXPECT_EQ(Finish(), 0) << talvex_->Output();
}

// The wheel turns the magnifier on: the screenshot shows the picture's pixels
// magnified in their colours, the grid from 8x, and the readout names the
// pixel under the pointer with its colour index; turned off again, the
// window is the picture pixel for pixel.
TEST_F(DeskWindowTest, MagnifierShowsThePixelsAndTheReadoutThenLeavesNoTrace) {
  Start(800, 600);
  const int px = 140, py = 121;  // its four neighbours have other colours
  MoveTo(px, py);
  ASSERT_EQ(PictureMismatches(px, py), 0);
  x_->Xdo({"click", "4"});
  x_->Xdo({"click", "4"});  // 8x: with the grid
  const host::DeskPanel p = host::PlaceDeskPanel(layout_, ww_, wh_, px, py, 8);
  ASSERT_FALSE(p.panel.empty());
  // Where the readout's text is drawn, and what it must say.
  std::vector<uint32_t> text(static_cast<size_t>(ww_) * wh_, 0);
  const std::string says = std::to_string(px) + "," + std::to_string(py) + "  colour " +
                           std::to_string(PictureIndex(px, py));
  host::DrawDeskText(says, p.readout.x + 2, p.readout.y + 2, 1, 0xFFFFFF,
                     {text.data(), ww_, wh_, ww_});
  int cells_wrong = -1, grid_wrong = -1, text_wrong = -1;
  auto shows = [&] {
    RgbImage shot;
    if (!x_->Screenshot(shot)) return false;
    cells_wrong = grid_wrong = text_wrong = 0;
    const int half = p.cells / 2;
    for (int row = 0; row < p.cells; ++row)
      for (int col = 0; col < p.cells; ++col) {
        if (std::abs(row - half) <= 1 && std::abs(col - half) <= 1) continue;  // the frame
        const int sx = px - half + col, sy = py - half + row;
        const int x0 = p.lens.x + col * p.cell, y0 = p.lens.y + row * p.cell;
        if (At(shot, x0 + p.cell / 2, y0 + p.cell / 2) != kColours[PictureIndex(sx, sy)])
          ++cells_wrong;
        if (At(shot, x0, y0 + p.cell / 2) != host::kDeskGridColour) ++grid_wrong;
      }
    for (int y = p.readout.y; y < p.readout.y + 12; ++y)
      for (int x = p.readout.x; x < p.readout.x + p.readout.w; ++x)
        if ((At(shot, x, y) == 0xFFFFFF) != (text[y * ww_ + x] == 0xFFFFFF)) ++text_wrong;
    return cells_wrong == 0 && grid_wrong == 0 && text_wrong == 0;
  };
  EXPECT_TRUE(WaitFor(shows, 20s)) << cells_wrong << " cells, " << grid_wrong << " grid lines and "
                                   << text_wrong << " readout pixels differ";
  x_->Xdo({"click", "5"});
  x_->Xdo({"click", "5"});  // 4x, then off
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(px, py)) == 0; }, 20s))
      << bad << " pixels differ";
  EXPECT_EQ(Finish(), 0) << talvex_->Output();
}

// Fast drags, pressed, moved and released in one xdotool call at scales 1
// and 2: every clip ends where the button was let go.
TEST_F(DeskWindowTest, FastDragsEndWhereTheButtonWasLetGo) {
  struct Case {
    int screen_w, screen_h, scale;
  } cases[] = {{800, 600, 1}, {1400, 1050, 2}};
  constexpr int kDrags = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    Start(c.screen_w, c.screen_h);
    ASSERT_EQ(layout_.scale, c.scale);
    for (int i = 0; i < kDrags; ++i) {
      SCOPED_TRACE(i);
      const int x0 = 20 + i * 13, y0 = 30 + i * 7;
      const int x1 = x0 + 40 + i * 9, y1 = y0 + 20 + (i * 37) % 150;
      ASSERT_NO_FATAL_FAILURE(FastDrag(x0, y0, {{x0 + 5, y0 + 3}, {x1 - 7, y1 - 2}}, x1, y1));
      const std::string name = "f" + std::to_string(c.scale) + "_" + std::to_string(i);
      ASSERT_NO_FATAL_FAILURE(SaveAs(name));
      EXPECT_EQ(ReadFile(dir_ + "/" + name), EncodeClip(x0, y0, x1, y1));
    }
    EXPECT_EQ(Finish(), 0) << talvex_->Output();
    talvex_.reset();
    x_.reset();
  }
}

// SIGINT and SIGTERM end the run at once with the button held (a drag) and
// with the dialog open: "^C", exit code 255. The time from the signal to the
// exit is measured with a generous bound (the figure is printed).
TEST_F(DeskWindowTest, SignalsEndTheRunAtOnceWhateverTheProgramWaitsFor) {
  struct Case {
    const char* state;
    int sig;
  } cases[] = {{"drag held", SIGINT},
               {"drag held", SIGTERM},
               {"dialog open", SIGINT},
               {"dialog open", SIGTERM}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.sig));
    Start(800, 600);
    MoveTo(100, 100);
    x_->Xdo({"mousedown", "1"});
    MoveTo(150, 130);
    ASSERT_TRUE(TitleSays(" - 51 x 31")) << Title();
    if (std::string(c.state) == "dialog open") {
      x_->Xdo({"mouseup", "1"});
      ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
    }
    const auto sent = std::chrono::steady_clock::now();
    talvex_->Kill(c.sig);
    // Watched closely: the bound is generous, the figure is what counts.
    bool ended = false;
    while (!(ended = talvex_->Finished()) && std::chrono::steady_clock::now() - sent < 5s)
      usleep(500);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    std::printf("signal %d, %s: ended after %.1f ms\n", c.sig, c.state, ms);
    ASSERT_TRUE(ended) << "still running 5 s after the signal";
    EXPECT_EQ(talvex_->Wait(1s), 255);
    EXPECT_NE(talvex_->Output().find("^C"), std::string::npos) << talvex_->Output();
    x_->Xdo({"mouseup", "1"});
    talvex_.reset();
    x_.reset();
  }
}

// The X server closing the connection (xdotool windowkill) ends the run as
// Esc does: exit code 0, no word of a broken connection.
TEST_F(DeskWindowTest, AKilledConnectionEndsTheRunAsEscDoes) {
  Start(800, 600);
  MoveTo(200, 200);
  x_->Xdo({"windowkill", window_});
  EXPECT_EQ(talvex_->Wait(30s), 0) << talvex_->Output();
  EXPECT_EQ(talvex_->Output().find("X connection"), std::string::npos) << talvex_->Output();
}

// The wheel stops at both ends: up 4x, 8x, 16x and stays; down to off and
// stays. Each zoom is told by its panel's frame where that zoom puts it.
TEST_F(DeskWindowTest, TheWheelStopsAtBothEnds) {
  Start(800, 600);
  const int px = 150, py = 130;
  MoveTo(px, py);
  struct Step {
    int button, zoom;
  } steps[] = {{4, 4}, {4, 8}, {4, 16}, {4, 16}, {4, 16}, {5, 8},
               {5, 4}, {5, 0}, {5, 0},  {5, 0},  {4, 4},  {5, 0}};
  for (const Step& st : steps) {
    SCOPED_TRACE("after button " + std::to_string(st.button) + ": " + std::to_string(st.zoom));
    x_->Xdo({"click", std::to_string(st.button)});
    if (st.zoom == 0) {
      int bad = -1;
      EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(px, py)) == 0; }, 20s)) << bad;
      continue;
    }
    const host::DeskPanel p = host::PlaceDeskPanel(layout_, ww_, wh_, px, py, st.zoom);
    auto framed = [&] {
      RgbImage shot;
      if (!x_->Screenshot(shot)) return false;
      for (int x = p.panel.x; x < p.panel.x + p.panel.w; ++x)
        if (At(shot, x, p.panel.y) != host::kDeskFrameColour ||
            At(shot, x, p.lens.y + p.lens.h) != host::kDeskFrameColour)
          return false;
      return true;
    };
    EXPECT_TRUE(WaitFor(framed, 20s));
  }
  EXPECT_EQ(Finish(), 0) << talvex_->Output();
}

// With the Save bitmap box open and the magnifier at 16x, the pointer near
// each corner of the picture: the whole box shows, its title band, its label
// and the name typed, as with the magnifier off.
TEST_F(DeskWindowTest, TheMagnifierNeverCoversTheSaveBox) {
  Start(800, 600);
  ASSERT_NO_FATAL_FAILURE(FastDrag(600, 440, {}, 630, 470));
  Keys("Tab", 1);
  x_->Xdo({"type", "--delay", "30", "abc.clp"});
  MoveTo(320, 300);  // off the box, where the arrow hides none of it
  const int s = layout_.scale;
  const TBoxRect box{kSaveBox.X1, static_cast<int16_t>(kSaveBox.Y1 - kTitleBandHeight), kSaveBox.X2,
                     kSaveBox.Y2};
  // The box as the program drew it: once the typed name is there, twice alike.
  std::vector<uint32_t> reference;
  auto box_pixels = [&](std::vector<uint32_t>* out) {
    RgbImage shot;
    if (!x_->Screenshot(shot)) return false;
    out->clear();
    for (int y = box.Y1; y <= box.Y2; ++y)
      for (int x = box.X1; x <= box.X2; ++x)
        out->push_back(At(shot, layout_.x + x * s, layout_.y + y * s));
    return true;
  };
  std::vector<uint32_t> again;
  ASSERT_TRUE(WaitFor(
      [&] { return box_pixels(&reference) && box_pixels(&again) && again == reference; }, 20s));
  for (int i = 0; i < 3; ++i) x_->Xdo({"click", "4"});  // 16x
  const std::pair<int, int> corners[] = {{5, 5}, {630, 5}, {5, 460}, {630, 460}};
  for (const auto& [x, y] : corners) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    MoveTo(x, y);
    const host::DeskScreenArea boxes[] = {
        {box.X1, box.Y1, box.X2, box.Y2},
        {kErrorBox.X1, kErrorBox.Y1 - kTitleBandHeight, kErrorBox.X2, kErrorBox.Y2}};
    const host::DeskPanel p = host::PlaceDeskPanel(layout_, ww_, wh_, x, y, 16, boxes);
    ASSERT_EQ(p.cells, 11);
    // The panel is drawn (its top edge is the frame's white), and the box is whole.
    auto whole = [&] {
      RgbImage shot;
      if (!x_->Screenshot(shot)) return false;
      if (At(shot, p.panel.x + 1, p.panel.y) != host::kDeskFrameColour) return false;
      std::vector<uint32_t> now;
      return box_pixels(&now) && now == reference;
    };
    EXPECT_TRUE(WaitFor(whole, 20s));
  }
  ASSERT_NO_FATAL_FAILURE(Cancel());
  EXPECT_EQ(Finish(), 0) << talvex_->Output();
}

// After a save the title says what was written, for a while; saving under
// the same name again says that the file was replaced; a new drag ends it.
TEST_F(DeskWindowTest, TheTitleTellsOfEachSave) {
  Start(800, 600);
  ASSERT_NO_FATAL_FAILURE(FastDrag(100, 100, {}, 120, 110));
  ASSERT_NO_FATAL_FAILURE(SaveAs("word.clp"));
  const std::string bytes = std::to_string(EncodeClip(100, 100, 120, 110).size());
  EXPECT_TRUE(TitleSays(" - saved word.clp, 21\u00D711, " + bytes + " bytes")) << Title();
  ASSERT_NO_FATAL_FAILURE(FastDrag(200, 200, {}, 209, 204));
  Keys("Tab", 1);
  x_->Xdo({"type", "--delay", "30", "word.clp"});
  Keys("Return", 2);
  const std::string replaced = std::to_string(EncodeClip(200, 200, 209, 204).size());
  EXPECT_TRUE(TitleSays(" - replaced word.clp, 10\u00D75, " + replaced + " bytes")) << Title();
  EXPECT_EQ(ReadFile(dir_ + "/word.clp"), EncodeClip(200, 200, 209, 204));
  MoveTo(300, 300);
  x_->Xdo({"mousedown", "1"});
  EXPECT_TRUE(TitleSays(Position(300, 300) + " - 1 x 1")) << Title();
  EXPECT_EQ(Title().find("replaced"), std::string::npos) << Title();
  x_->Xdo({"mouseup", "1"});
  ASSERT_TRUE(WaitFor([&] { return DialogShown(); }, 30s));
  ASSERT_NO_FATAL_FAILURE(Cancel());
  EXPECT_EQ(Finish(), 0) << talvex_->Output();
}

// Alt+Enter on an X server without a window manager: full screen is asked
// for and never given. The picture stays whole in the window as it is, and
// a pointer and a drag land on the right pixels.
TEST_F(DeskWindowTest, FullScreenWithoutAWindowManagerKeepsThePointerOnItsPixel) {
  Start(1400, 1050);
  MoveTo(100, 100);
  Keys("alt+Return", 1);
  ASSERT_TRUE(x_->Geometry(window_, wx_, wy_, ww_, wh_));
  layout_ = host::CentreIn(ww_, wh_);
  // While SDL waits for a window manager that never answers, it holds the
  // pointer still: the first move is made again until the pointer goes.
  ASSERT_TRUE(WaitFor(
      [&] {
        x_->Xdo({"mousemove", ScreenAt(333, 222)[0], ScreenAt(333, 222)[1]});
        return WaitFor([&] { return Title().find(Position(333, 222)) != std::string::npos; },
                       500ms);
      },
      20s))
      << Title();
  MoveTo(0, 0);
  MoveTo(639, 479);
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(639, 479)) == 0; }, 20s))
      << bad << " pixels differ";
  ASSERT_NO_FATAL_FAILURE(FastDrag(300, 200, {}, 340, 230));
  ASSERT_NO_FATAL_FAILURE(SaveAs("full.clp"));
  EXPECT_EQ(ReadFile(dir_ + "/full.clp"), EncodeClip(300, 200, 340, 230));
  EXPECT_EQ(Finish(), 0) << talvex_->Output();
}

}  // namespace
