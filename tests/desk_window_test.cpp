// The window's desktop features in the real binary under a real X server:
// the pointer nudged by Ctrl+arrows, and the magnifier with its readout.
// The program never sees these keys or the wheel.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "host/desk_magnifier.h"
#include "host/desk_text.h"
#include "host/layout.h"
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

class DeskWindowTest : public ::testing::Test {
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

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  TalvexWindow w_{TALVEX_BINARY};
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
TEST_F(DeskWindowTest, TheLetterboxOfFullScreenMapsThePointerToItsPixel) {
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
TEST_F(DeskWindowTest, CtrlArrowsInTheDialogChangeNothingInTheField) {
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
TEST_F(DeskWindowTest, MagnifierShowsThePixelsAndTheReadoutThenLeavesNoTrace) {
  ASSERT_NO_FATAL_FAILURE(Start(800, 600));
  const int ww = w_.window_width(), wh = w_.window_height();
  const int px = 140, py = 121;  // its four neighbours have other colours
  w_.MoveAndWait(px, py);
  ASSERT_EQ(PictureMismatches(px, py), 0);
  w_.Click(4);
  w_.Click(4);  // 8x: with the grid
  const host::DeskPanel p = host::PlaceDeskPanel(w_.layout(), ww, wh, px, py, 8);
  ASSERT_FALSE(p.panel.empty());
  // Where the readout's text is drawn, and what it must say.
  std::vector<uint32_t> text(static_cast<size_t>(ww) * wh, 0);
  const std::string says = std::to_string(px) + "," + std::to_string(py) + "  colour " +
                           std::to_string(PictureIndex(px, py));
  host::DrawDeskText(says, p.readout.x + 2, p.readout.y + 2, 1, 0xFFFFFF,
                     {text.data(), ww, wh, ww});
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
        if (w_.WindowPixel(shot, x0, y0 + p.cell / 2) != host::kDeskGridColour) ++grid_wrong;
      }
    for (int y = p.readout.y; y < p.readout.y + 12; ++y)
      for (int x = p.readout.x; x < p.readout.x + p.readout.w; ++x)
        if ((w_.WindowPixel(shot, x, y) == 0xFFFFFF) != (text[y * ww + x] == 0xFFFFFF))
          ++text_wrong;
    return cells_wrong == 0 && grid_wrong == 0 && text_wrong == 0;
  };
  EXPECT_TRUE(WaitFor(shows, 20s)) << cells_wrong << " cells, " << grid_wrong << " grid lines and "
                                   << text_wrong << " readout pixels differ";
  w_.Click(4);
  w_.Click(4);  // 16x, then off
  int bad = -1;
  EXPECT_TRUE(WaitFor([&] { return (bad = PictureMismatches(px, py)) == 0; }, 20s))
      << bad << " pixels differ";
  EXPECT_EQ(w_.Finish(), 0) << w_.talvex().Output();
}

}  // namespace
