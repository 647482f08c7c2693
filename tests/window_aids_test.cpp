// The window's desktop features in the real binary under a real X server:
// the pointer nudged by Ctrl+arrows, and the magnifier with its readout.
// The program never sees these keys or the wheel.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/message_boxes.h"
#include "app/save_box.h"
#include "host/aids/aid_text.h"
#include "host/aids/magnifier.h"
#include "host/frame/layout.h"
#include "support/pcx_encoder.h"
#include "support/process.h"
#include "support/read_file.h"
#include "support/reference_clip.h"
#include "support/talvex_window.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::RgbImage;
using testing_support::TalvexWindow;
using testing_support::WaitFor;

constexpr const std::array<uint32_t, 16>& kColours = testing_support::kDacExactColours;

// The picture's colour index at (x, y): small blocks, so that neighbours differ.
int PictureIndex(int x, int y) { return (x / 3 + (y / 2) * 5 + x * y / 301) % 16; }

// Returns the clip of the picture's inclusive rectangle.
std::string Clip(int x1, int y1, int x2, int y2) {
  return testing_support::ReferenceClip(PictureIndex, x1, y1, x2, y2);
}

class WindowAidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TalvexWindow::Available()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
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

  // Starts an X server of the given size and talvex in it, in the test's
  // folder (clip names are short relative ones), and waits for the window;
  // the picture's scale is the largest that fits the screen.
  void Start(int screen_w, int screen_h) {
    ASSERT_TRUE(w_.StartServer(screen_w, screen_h)) << "Xvfb did not start";
    ASSERT_NO_FATAL_FAILURE(w_.Start(dir_, "pic.pcx"));
  }

  static std::string Position(int x, int y) { return TalvexWindow::Position(x, y); }

  // Returns how many picture pixels differ from the picture, away from the pointer at (px, py).
  int PictureMismatches(int px, int py) {
    RgbImage shot;
    if (!w_.Shot(shot)) return -1;
    int bad = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (x >= px && x < px + 11 && y >= py && y < py + 17) continue;
        if (w_.PicturePixel(shot, x, y) != kColours[PictureIndex(x, y)]) ++bad;
      }
    return bad;
  }

  // Returns the X screen position of picture pixel (x, y), as xdotool takes it.
  std::vector<std::string> ScreenAt(int x, int y) {
    int wx, wy;
    host::ScreenToWindow(w_.layout(), x, y, &wx, &wy);
    return {std::to_string(w_.window_x() + wx), std::to_string(w_.window_y() + wy)};
  }
  // A fast drag from (x0, y0) through `via` to (x1, y1), pressed, moved and
  // released in one xdotool call: the last motion and the release come
  // back to back. Waits for the dialog.
  void FastDrag(int x0, int y0, const std::vector<std::pair<int, int>>& via, int x1, int y1) {
    ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(x0, y0));
    std::vector<std::string> args{"mousedown", "1"};
    for (const auto& [x, y] : via) {
      args.push_back("mousemove");
      for (const std::string& a : ScreenAt(x, y)) args.push_back(a);
    }
    args.push_back("mousemove");
    for (const std::string& a : ScreenAt(x1, y1)) args.push_back(a);
    args.insert(args.end(), {"mouseup", "1"});
    w_.x().Xdo(args);
    ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s)) << w_.Title();
  }
  // Types `name` into the open dialog and presses Ok; waits until the file
  // is there and the dialog gone.
  void SaveAs(const std::string& name) {
    w_.Key("Tab");
    w_.Type(name);
    w_.Key("Return", 2);
    ASSERT_TRUE(WaitFor([&] { return Exists(dir_ + "/" + name) && !w_.DialogShown(); }, 30s));
  }

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  TalvexWindow w_{TALVEX_BINARY};
};

// Ctrl+Right five times moves the program's pointer by exactly five pixels,
// Ctrl+Shift+arrows by eight, at scales 1, 2 and 3; a drag whose end is nudged
// cuts a clip of exactly the nudged size, released where the pointer was nudged to.
TEST_F(WindowAidsTest, CtrlArrowsNudgeThePointerAndFinishADrag) {
  struct Case {
    int screen_w, screen_h, scale;
  } cases[] = {{800, 600, 1}, {1400, 1050, 2}, {1920, 1440, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    ASSERT_NO_FATAL_FAILURE(Start(c.screen_w, c.screen_h));
    ASSERT_EQ(w_.layout().scale, c.scale);
    ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(100, 100));
    w_.Key("ctrl+Right", 5);
    ASSERT_TRUE(w_.TitleSays(Position(105, 100))) << w_.Title();
    w_.Key("ctrl+shift+Down", 2);
    ASSERT_TRUE(w_.TitleSays(Position(105, 116))) << w_.Title();

    w_.Press();
    ASSERT_TRUE(w_.TitleSays(Position(105, 116) + " - 1 x 1")) << w_.Title();
    w_.Key("ctrl+shift+Right", 3);
    w_.Key("ctrl+Right", 2);
    w_.Key("ctrl+Down", 7);
    w_.Key("ctrl+Up", 1);
    ASSERT_TRUE(w_.TitleSays(Position(131, 122) + " - 27 x 7")) << w_.Title();
    w_.Release();
    ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
    const std::string clip = "nudged" + std::to_string(c.scale) + ".clp";
    w_.Key("Tab", 1);
    w_.Type(clip);
    w_.Key("Return", 2);
    ASSERT_TRUE(WaitFor([&] { return Exists(dir_ + "/" + clip) && !w_.DialogShown(); }, 30s));
    EXPECT_EQ(ReadFile(dir_ + "/" + clip), Clip(105, 116, 131, 122));
    EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
    w_.Stop();
  }
}

// Full screen shows the picture at its largest scale with black borders
// around it. Xvfb has no window manager to make a window full screen, so the
// window is stretched over the whole screen instead: the same letterbox. The
// pointer maps to the right pixel both ways: the real pointer onto the
// program's, a pointer over the borders onto the nearest edge pixel, and a
// nudge moves the real pointer onto the middle of the nudged pixel.
TEST_F(WindowAidsTest, TheLetterboxOfFullScreenMapsThePointerToItsPixel) {
  ASSERT_NO_FATAL_FAILURE(Start(1400, 1050));
  w_.x().Xdo({"windowmove", w_.window(), "0", "0", "windowsize", w_.window(), "1400", "1050"});
  ASSERT_TRUE(WaitFor(
      [&] { return w_.Measure() && w_.window_width() == 1400 && w_.window_height() == 1050; },
      20s));
  ASSERT_EQ(w_.layout().scale, 2);
  ASSERT_EQ(w_.layout().x, 60);
  ASSERT_EQ(w_.layout().y, 45);
  // The window has taken the new size once the picture shows in the new layout
  // (all but the pointer's 11x17 pixels, wherever it is); pointer motions
  // before that would be mapped by the old one.
  int off = -1;
  ASSERT_TRUE(WaitFor([&] { return (off = PictureMismatches(0, 0)) >= 0 && off <= 11 * 17; }, 30s))
      << off << " pixels differ";
  w_.MoveAndWait(0, 0);
  w_.MoveAndWait(639, 479);
  struct Border {
    int wx, wy, x, y;
  } borders[] = {{5, 5, 0, 0}, {1395, 1045, 639, 479}, {700, 20, 320, 0}, {30, 600, 0, 277}};
  for (const Border& b : borders) {
    w_.MoveToWindowPoint(b.wx, b.wy);
    EXPECT_TRUE(w_.TitleSays(Position(b.x, b.y))) << b.wx << "," << b.wy << ": " << w_.Title();
  }
  w_.MoveAndWait(333, 222);
  w_.Key("ctrl+Right", 5);
  ASSERT_TRUE(w_.TitleSays(Position(338, 222))) << w_.Title();
  int real_x = -1, real_y = -1;
  std::istringstream where(w_.x().Xdo({"getmouselocation", "--shell"}).out);
  for (std::string line; std::getline(where, line);) {
    if (line.rfind("X=", 0) == 0) real_x = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) real_y = std::stoi(line.substr(2));
  }
  int want_x, want_y;
  host::ScreenToWindow(w_.layout(), 338, 222, &want_x, &want_y);
  EXPECT_EQ(real_x, w_.window_x() + want_x);
  EXPECT_EQ(real_y, w_.window_y() + want_y);
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(338, 222)) == 0; }, 20s))
      << bad << " pixels differ";
  RgbImage shot;
  ASSERT_TRUE(w_.Shot(shot));
  for (const Border& b : borders)
    EXPECT_EQ(w_.WindowPixel(shot, b.wx, b.wy), 0u) << b.wx << "," << b.wy;
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

// In the dialog, Ctrl+arrows move the pointer and leave the name alone: typed
// "ab", Ctrl+Left twice, then "c" saves "abc", where Left would have given "cab".
TEST_F(WindowAidsTest, CtrlArrowsInTheDialogChangeNothingInTheField) {
  ASSERT_NO_FATAL_FAILURE(Start(800, 600));
  w_.MoveAndWait(300, 300);
  w_.Press();
  w_.MoveAndWait(320, 310);
  w_.Release();
  ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
  w_.Key("Tab", 1);
  w_.Type("ab");
  w_.Key("ctrl+Left", 2);
  ASSERT_TRUE(w_.TitleSays(Position(318, 310))) << w_.Title();
  w_.Type("c");
  w_.Key("Return", 2);
  ASSERT_TRUE(WaitFor([&] { return Exists(dir_ + "/abc") && !w_.DialogShown(); }, 30s));
  EXPECT_FALSE(Exists(dir_ + "/cab"));
  EXPECT_EQ(ReadFile(dir_ + "/abc"), Clip(300, 300, 320, 310));
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

// The wheel turns the magnifier on: the screenshot shows the picture's pixels
// magnified in their colours, the grid from 8x, and the readout names the
// pixel under the pointer with its colour index; turned off again, the
// window is the picture pixel for pixel.
TEST_F(WindowAidsTest, MagnifierShowsThePixelsAndTheReadoutThenLeavesNoTrace) {
  ASSERT_NO_FATAL_FAILURE(Start(800, 600));
  const int ww = w_.window_width(), wh = w_.window_height();
  const int px = 140, py = 121;  // its four neighbours have other colours
  w_.MoveAndWait(px, py);
  ASSERT_EQ(PictureMismatches(px, py), 0);
  w_.Click(4);
  w_.Click(4);  // 8x: with the grid
  const host::AidPanel p = host::PlaceAidPanel(w_.layout(), ww, wh, px, py, 8);
  ASSERT_FALSE(p.panel.empty());
  // Where the readout's text is drawn, and what it must say.
  std::vector<uint32_t> text(static_cast<size_t>(ww) * wh, 0);
  const std::string says = std::to_string(px) + "," + std::to_string(py) + "  colour " +
                           std::to_string(PictureIndex(px, py));
  host::DrawAidText(says, p.readout.x + 2, p.readout.y + 2, 1, 0xFFFFFF, {text.data(), ww, wh, ww});
  int cells_wrong = -1, grid_wrong = -1, text_wrong = -1;
  auto shows = [&] {
    RgbImage shot;
    if (!w_.Shot(shot)) return false;
    cells_wrong = grid_wrong = text_wrong = 0;
    const int half = p.cells / 2;
    for (int row = 0; row < p.cells; ++row)
      for (int col = 0; col < p.cells; ++col) {
        if (std::abs(row - half) <= 1 && std::abs(col - half) <= 1) continue;  // the frame
        const int sx = px - half + col, sy = py - half + row;
        const int x0 = p.lens.x + col * p.cell, y0 = p.lens.y + row * p.cell;
        if (w_.WindowPixel(shot, x0 + p.cell / 2, y0 + p.cell / 2) !=
            kColours[PictureIndex(sx, sy)])
          ++cells_wrong;
        if (w_.WindowPixel(shot, x0, y0 + p.cell / 2) != host::kAidGridColour) ++grid_wrong;
      }
    for (int y = p.readout.y; y < p.readout.y + 12; ++y)
      for (int x = p.readout.x; x < p.readout.x + p.readout.w; ++x)
        if ((w_.WindowPixel(shot, x, y) == 0xFFFFFF) != (text[y * ww + x] == 0xFFFFFF))
          ++text_wrong;
    return cells_wrong == 0 && grid_wrong == 0 && text_wrong == 0;
  };
  EXPECT_TRUE(WaitFor(shows, 20s)) << cells_wrong << " cells, " << grid_wrong << " grid lines and "
                                   << text_wrong << " readout pixels differ";
  w_.Click(5);
  w_.Click(5);  // 4x, then off
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(px, py)) == 0; }, 20s))
      << bad << " pixels differ";
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

// Fast drags, pressed, moved and released in one xdotool call at scales 1
// and 2: every clip ends where the button was let go.
TEST_F(WindowAidsTest, FastDragsEndWhereTheButtonWasLetGo) {
  struct Case {
    int screen_w, screen_h, scale;
  } cases[] = {{800, 600, 1}, {1400, 1050, 2}};
  constexpr int kDrags = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    Start(c.screen_w, c.screen_h);
    ASSERT_EQ(w_.layout().scale, c.scale);
    for (int i = 0; i < kDrags; ++i) {
      SCOPED_TRACE(i);
      const int x0 = 20 + i * 13, y0 = 30 + i * 7;
      const int x1 = x0 + 40 + i * 9, y1 = y0 + 20 + (i * 37) % 150;
      ASSERT_NO_FATAL_FAILURE(FastDrag(x0, y0, {{x0 + 5, y0 + 3}, {x1 - 7, y1 - 2}}, x1, y1));
      const std::string name = std::string("f") + std::to_string(c.scale) + "_" + std::to_string(i);
      ASSERT_NO_FATAL_FAILURE(SaveAs(name));
      EXPECT_EQ(ReadFile(dir_ + "/" + name), Clip(x0, y0, x1, y1));
    }
    EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
    w_.Stop();
  }
}

// SIGINT and SIGTERM end the run at once with the button held (a drag) and
// with the dialog open: "^C", exit code 255. The time from the signal to the
// exit is measured with a generous bound (the figure is printed).
TEST_F(WindowAidsTest, SignalsEndTheRunAtOnceWhateverTheProgramWaitsFor) {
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
    ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(100, 100));
    w_.x().Xdo({"mousedown", "1"});
    ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(150, 130));
    ASSERT_TRUE(w_.TitleSays(" - 51 x 31")) << w_.Title();
    if (std::string(c.state) == "dialog open") {
      w_.x().Xdo({"mouseup", "1"});
      ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
    }
    const auto sent = std::chrono::steady_clock::now();
    w_.talvex().Kill(c.sig);
    // Watched closely: the bound is generous, the figure is what counts.
    bool ended = false;
    while (!(ended = w_.talvex().Finished()) && std::chrono::steady_clock::now() - sent < 5s)
      usleep(500);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    std::printf("signal %d, %s: ended after %.1f ms\n", c.sig, c.state, ms);
    ASSERT_TRUE(ended) << "still running 5 s after the signal";
    EXPECT_EQ(w_.talvex().Wait(1s), 255);
    EXPECT_NE(w_.talvex().Output().find("^C"), std::string::npos) << w_.talvex().Output();
    w_.x().Xdo({"mouseup", "1"});
    w_.Stop();
  }
}

// The X server closing the connection (xdotool windowkill) ends the run as
// Esc does: exit code 0, no word of a broken connection.
TEST_F(WindowAidsTest, AKilledConnectionEndsTheRunAsEscDoes) {
  Start(800, 600);
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(200, 200));
  w_.x().Xdo({"windowkill", w_.window()});
  EXPECT_EQ(w_.talvex().Wait(30s), 0) << w_.talvex().Output();
  EXPECT_EQ(w_.talvex().Output().find("X connection"), std::string::npos) << w_.talvex().Output();
}

// The wheel stops at both ends: up 4x, 8x, 16x and stays; down to off and
// stays. Each zoom is told by its panel's frame where that zoom puts it.
TEST_F(WindowAidsTest, TheWheelStopsAtBothEnds) {
  Start(800, 600);
  const int px = 150, py = 130;
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(px, py));
  struct Step {
    int button, zoom;
  } steps[] = {{4, 4}, {4, 8}, {4, 16}, {4, 16}, {4, 16}, {5, 8},
               {5, 4}, {5, 0}, {5, 0},  {5, 0},  {4, 4},  {5, 0}};
  for (const Step& st : steps) {
    SCOPED_TRACE("after button " + std::to_string(st.button) + ": " + std::to_string(st.zoom));
    w_.x().Xdo({"click", std::to_string(st.button)});
    if (st.zoom == 0) {
      int bad = -1;
      EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(px, py)) == 0; }, 20s)) << bad;
      continue;
    }
    const host::AidPanel p =
        host::PlaceAidPanel(w_.layout(), w_.window_width(), w_.window_height(), px, py, st.zoom);
    auto framed = [&] {
      RgbImage shot;
      if (!w_.Shot(shot)) return false;
      for (int x = p.panel.x; x < p.panel.x + p.panel.w; ++x)
        if (w_.WindowPixel(shot, x, p.panel.y) != host::kAidFrameColour ||
            w_.WindowPixel(shot, x, p.lens.y + p.lens.h) != host::kAidFrameColour)
          return false;
      return true;
    };
    EXPECT_TRUE(WaitFor(framed, 20s));
  }
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

// With the Save bitmap box open and the magnifier at 16x, the pointer near
// each corner of the picture: the whole box shows, its title band, its label
// and the name typed, as with the magnifier off.
TEST_F(WindowAidsTest, TheMagnifierNeverCoversTheSaveBox) {
  Start(800, 600);
  ASSERT_NO_FATAL_FAILURE(FastDrag(600, 440, {}, 630, 470));
  w_.Key("Tab");
  w_.x().Xdo({"type", "--delay", "30", "abc.clp"});
  ASSERT_NO_FATAL_FAILURE(
      w_.MoveAndWait(320, 300));  // off the box, where the arrow hides none of it
  const int s = w_.layout().scale;
  const TBoxRect box{kSaveBox.X1, static_cast<int16_t>(kSaveBox.Y1 - kTitleBandHeight), kSaveBox.X2,
                     kSaveBox.Y2};
  // The box as the program drew it: once the typed name is there, twice alike.
  std::vector<uint32_t> reference;
  auto box_pixels = [&](std::vector<uint32_t>* out) {
    RgbImage shot;
    if (!w_.Shot(shot)) return false;
    out->clear();
    for (int y = box.Y1; y <= box.Y2; ++y)
      for (int x = box.X1; x <= box.X2; ++x)
        out->push_back(w_.WindowPixel(shot, w_.layout().x + x * s, w_.layout().y + y * s));
    return true;
  };
  std::vector<uint32_t> again;
  ASSERT_TRUE(WaitFor(
      [&] { return box_pixels(&reference) && box_pixels(&again) && again == reference; }, 20s));
  for (int i = 0; i < 3; ++i) w_.x().Xdo({"click", "4"});  // 16x
  const std::pair<int, int> corners[] = {{5, 5}, {630, 5}, {5, 460}, {630, 460}};
  for (const auto& [x, y] : corners) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(x, y));
    const host::ScreenArea boxes[] = {
        {box.X1, box.Y1, box.X2, box.Y2},
        {kErrorBox.X1, kErrorBox.Y1 - kTitleBandHeight, kErrorBox.X2, kErrorBox.Y2}};
    const host::AidPanel p =
        host::PlaceAidPanel(w_.layout(), w_.window_width(), w_.window_height(), x, y, 16, boxes);
    ASSERT_EQ(p.cells, 11);
    // The panel is drawn (its top edge is the frame's white), and the box is whole.
    auto whole = [&] {
      RgbImage shot;
      if (!w_.Shot(shot)) return false;
      if (w_.WindowPixel(shot, p.panel.x + 1, p.panel.y) != host::kAidFrameColour) return false;
      std::vector<uint32_t> now;
      return box_pixels(&now) && now == reference;
    };
    EXPECT_TRUE(WaitFor(whole, 20s));
  }
  ASSERT_NO_FATAL_FAILURE(w_.ClickCancel());
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

// After a save the title says what was written, for a while; saving under
// the same name again says that the file was replaced; a new drag ends it.
TEST_F(WindowAidsTest, TheTitleTellsOfEachSave) {
  Start(800, 600);
  ASSERT_NO_FATAL_FAILURE(FastDrag(100, 100, {}, 120, 110));
  ASSERT_NO_FATAL_FAILURE(SaveAs("notice.clp"));
  const std::string bytes = std::to_string(Clip(100, 100, 120, 110).size());
  EXPECT_TRUE(w_.TitleSays(" - saved notice.clp, 21\u00D711, " + bytes + " bytes")) << w_.Title();
  ASSERT_NO_FATAL_FAILURE(FastDrag(200, 200, {}, 209, 204));
  w_.Key("Tab");
  w_.x().Xdo({"type", "--delay", "30", "notice.clp"});
  w_.Key("Return", 2);
  const std::string replaced = std::to_string(Clip(200, 200, 209, 204).size());
  EXPECT_TRUE(w_.TitleSays(" - replaced notice.clp, 10\u00D75, " + replaced + " bytes"))
      << w_.Title();
  EXPECT_EQ(ReadFile(dir_ + "/notice.clp"), Clip(200, 200, 209, 204));
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(300, 300));
  w_.x().Xdo({"mousedown", "1"});
  EXPECT_TRUE(w_.TitleSays(Position(300, 300) + " - 1 x 1")) << w_.Title();
  EXPECT_EQ(w_.Title().find("replaced"), std::string::npos) << w_.Title();
  w_.x().Xdo({"mouseup", "1"});
  ASSERT_TRUE(WaitFor([&] { return w_.DialogShown(); }, 30s));
  ASSERT_NO_FATAL_FAILURE(w_.ClickCancel());
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

// Alt+Enter on an X server without a window manager: full screen is asked
// for and never given. The picture stays whole in the window as it is, and
// a pointer and a drag land on the right pixels.
TEST_F(WindowAidsTest, FullScreenWithoutAWindowManagerKeepsThePointerOnItsPixel) {
  Start(1400, 1050);
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(100, 100));
  w_.Key("alt+Return");
  ASSERT_TRUE(w_.Measure());
  // While SDL waits for a window manager that never answers, it holds the
  // pointer still: the first move is made again until the pointer goes.
  ASSERT_TRUE(WaitFor(
      [&] {
        w_.x().Xdo({"mousemove", ScreenAt(333, 222)[0], ScreenAt(333, 222)[1]});
        return WaitFor([&] { return w_.Title().find(Position(333, 222)) != std::string::npos; },
                       500ms);
      },
      20s))
      << w_.Title();
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(0, 0));
  ASSERT_NO_FATAL_FAILURE(w_.MoveAndWait(639, 479));
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(639, 479)) == 0; }, 20s))
      << bad << " pixels differ";
  ASSERT_NO_FATAL_FAILURE(FastDrag(300, 200, {}, 340, 230));
  ASSERT_NO_FATAL_FAILURE(SaveAs("full.clp"));
  EXPECT_EQ(ReadFile(dir_ + "/full.clp"), Clip(300, 200, 340, 230));
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

}  // namespace
