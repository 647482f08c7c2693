#include "host/aids/magnifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "host/frame/frame.h"
#include "pc/video/vga.h"

namespace {

constexpr uint32_t kMarker = 0x123456;

// A screen whose colour index at (x, y) is (x + 3 * y) % 16.
pc::Vga DiagonalScreen() {
  pc::Vga vga;
  vga.SetMode(0x12);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = (x + 3 * y) % 16;
      for (int p = 0; p < 4; ++p)
        if (c & (1 << p)) vga.plane(p)[y * pc::kBytesPerRow + x / 8] |= 0x80 >> (x % 8);
    }
  return vga;
}

// A window surface filled with a marker, so that what was drawn shows.
struct Window {
  Window(int width, int height) : pixels(static_cast<size_t>(width) * height, kMarker), w(width) {}
  host::Target target(int height) { return {pixels.data(), w, height, w}; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
  std::vector<uint32_t> pixels;
  int w;
};

// The wheel stops at both ends: more notches up stay at 16x, more down stay off.
TEST(Magnifier, WheelStepsThroughTheZoomsAndStopsAtBothEnds) {
  struct Case {
    std::vector<int> notches;
    int zoom;
  } cases[] = {
      {{}, 0},
      {{1}, 4},
      {{1, 1}, 8},
      {{1, 1, 1}, 16},
      {{1, 1, 1, 1}, 16},
      {{-1}, 0},
      {{1, -1}, 0},
      {{3}, 16},
      {{5}, 16},
      {{-2}, 0},
      {{1, 1, -1}, 4},
      {{1, 1, 1, 1, 1}, 16},
      {{3, -1}, 8},
      {{3, -1, -1, -1}, 0},
      {{1, -1, -1, 1}, 4},
      {{1, 1, 1, 1, -6, 1}, 4},
      {{1, -6}, 0},
      {{16, -2}, 4},
  };
  for (const Case& c : cases) {
    host::Magnifier m;
    for (int n : c.notches) m.Turn(n);
    EXPECT_EQ(m.zoom(), c.zoom) << ::testing::PrintToString(c.notches);
    EXPECT_EQ(m.on(), c.zoom != 0);
  }
}

// Wherever the pointer is, at any scale and in full screen, the panel lies in
// the window, never over the pointer's pixel or its arrow, and on the far side.
TEST(PlaceAidPanel, StaysInTheWindowAwayFromThePointer) {
  struct Case {
    host::Layout layout;
    int w, h;
  } cases[] = {
      {{1, 0, 0}, 640, 480},
      {{2, 0, 0}, 1280, 960},
      {{3, 0, 0}, 1920, 1440},
      {host::CentreIn(1920, 1080), 1920, 1080},
      {host::CentreIn(700, 1000), 700, 1000},
  };
  for (const Case& c : cases)
    for (int zoom : {4, 8, 16})
      for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7) {
          const host::AidPanel p = host::PlaceAidPanel(c.layout, c.w, c.h, x, y, zoom);
          const host::AidRect& r = p.panel;
          const int s = c.layout.scale;
          const host::AidRect arrow{c.layout.x + x * s, c.layout.y + y * s, 11 * s, 17 * s};
          ASSERT_FALSE(r.empty()) << x << "," << y;
          ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= c.w && r.y + r.h <= c.h);
          ASSERT_FALSE(r.Overlaps(arrow)) << x << "," << y << " zoom " << zoom;
          const bool left = arrow.x < c.w / 2, top = arrow.y < c.h / 2;
          ASSERT_EQ(r.x > c.w / 2, left) << x << "," << y << " scale " << s;
          ASSERT_EQ(r.y > c.h / 2, top) << x << "," << y << " scale " << s;
          ASSERT_EQ(p.lens.w, p.cells * p.cell);
          ASSERT_EQ(p.cell, zoom * s);
          ASSERT_EQ(p.cells % 2, 1);
        }
}

TEST(PlaceAidPanel, NothingWhenOffOrWhenNoCornerIsFree) {
  EXPECT_TRUE(host::PlaceAidPanel({1, 0, 0}, 640, 480, 10, 10, 0).panel.empty());
  EXPECT_TRUE(host::PlaceAidPanel({1, 0, 0}, 640, 480, 10, 10, 5).panel.empty());
  // A window shrunk below the panel's size.
  EXPECT_TRUE(host::PlaceAidPanel({1, 0, 0}, 150, 120, 10, 10, 4).panel.empty());
  // A window smaller than two panels each way: where no corner leaves the
  // pointer free for the whole lens, the lens shows fewer cells; the panel is
  // never over the pointer.
  int whole = 0, fewer = 0;
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 300; x += 3) {
      const host::AidPanel p = host::PlaceAidPanel({1, 0, 0}, 300, 300, x, y, 16);
      ASSERT_FALSE(p.panel.Overlaps({x, y, 11, 17})) << x << "," << y;
      if (!p.panel.empty()) ++(p.cells == 11 ? whole : fewer);
    }
  EXPECT_GT(whole, 0);
  EXPECT_GT(fewer, 0);
}

// The program's boxes with their title bands, as the entry hands them over.
constexpr host::ScreenArea kBoxes[] = {{140, 83, 500, 200}, {190, 133, 450, 210}};

// Wherever the pointer is, at any zoom and scale, the panel stays off the
// program's boxes; in a window of the picture's size the bottom corners leave
// room for the whole lens.
TEST(PlaceAidPanel, NeverCoversTheProgramsBoxes) {
  struct Case {
    host::Layout layout;
    int w, h;
  } cases[] = {
      {{1, 0, 0}, 640, 480},
      {{2, 0, 0}, 1280, 960},
      {host::CentreIn(1920, 1080), 1920, 1080},
  };
  for (const Case& c : cases)
    for (int zoom : {4, 8, 16})
      for (int y = 0; y < 480; y += 5)
        for (int x = 0; x < 640; x += 5) {
          const host::AidPanel p = host::PlaceAidPanel(c.layout, c.w, c.h, x, y, zoom, kBoxes);
          const int s = c.layout.scale;
          ASSERT_FALSE(p.panel.empty()) << x << "," << y << " zoom " << zoom;
          ASSERT_EQ(p.cells, p.lens.w / p.cell);
          for (const host::ScreenArea& b : kBoxes) {
            const host::AidRect box{c.layout.x + b.x1 * s, c.layout.y + b.y1 * s,
                                    (b.x2 - b.x1 + 1) * s, (b.y2 - b.y1 + 1) * s};
            ASSERT_FALSE(p.panel.Overlaps(box)) << x << "," << y << " zoom " << zoom;
          }
        }
  for (int zoom : {4, 8, 16})
    for (const auto& [x, y] : {std::pair{5, 5}, {630, 5}, {5, 470}, {630, 470}, {320, 150}}) {
      const host::AidPanel p = host::PlaceAidPanel({1, 0, 0}, 640, 480, x, y, zoom, kBoxes);
      EXPECT_EQ(p.cells, host::PlaceAidPanel({1, 0, 0}, 640, 480, x, y, zoom).cells);
    }
}

// Where only a strip is left, the lens shows as many cells as fit (an odd
// number, the pointer's in the middle) and the readout keeps its width.
TEST(PlaceAidPanel, ATightCornerGetsFewerCells) {
  const host::ScreenArea below_strip[] = {{0, 100, 639, 479}};
  const host::AidPanel p = host::PlaceAidPanel({1, 0, 0}, 640, 480, 600, 50, 16, below_strip);
  ASSERT_FALSE(p.panel.empty());
  EXPECT_EQ(p.cells, 3);
  EXPECT_LE(p.panel.y + p.panel.h, 100);
  EXPECT_GE(p.readout.w, 160);
  const host::ScreenArea everything[] = {{0, 0, 639, 479}};
  EXPECT_TRUE(host::PlaceAidPanel({1, 0, 0}, 640, 480, 600, 50, 16, everything).panel.empty());
}

// Every cell shows its screen pixel's colour; from 8x a grid separates them;
// the pointer's cell is framed; cells off the screen are grey; nothing is
// drawn outside the panel.
TEST(DrawLens, MagnifiesTheScreenAroundThePointer) {
  const pc::Vga vga = DiagonalScreen();
  const auto colours = host::ColourTable(vga);
  struct Case {
    int scale, zoom, px, py;
  } cases[] = {
      {1, 4, 100, 100}, {1, 8, 2, 477}, {2, 16, 639, 0}, {3, 8, 320, 240}, {1, 16, 5, 5},
  };
  for (const Case& c : cases) {
    const host::Layout l{c.scale, 0, 0};
    const int ww = 640 * c.scale, wh = 480 * c.scale;
    Window win(ww, wh);
    const host::AidPanel p = host::PlaceAidPanel(l, ww, wh, c.px, c.py, c.zoom);
    host::DrawLens(vga, p, c.px, c.py, win.target(wh));
    const int u = c.scale, half = p.cells / 2, line = c.zoom >= 8 ? u : 0;
    int wrong = 0;
    for (int row = 0; row < p.cells; ++row)
      for (int col = 0; col < p.cells; ++col) {
        const int sx = c.px - half + col, sy = c.py - half + row;
        const bool on_screen = sx >= 0 && sx < 640 && sy >= 0 && sy < 480;
        const uint32_t want = on_screen ? colours[(sx + 3 * sy) % 16] : host::kAidGridColour;
        const int x0 = p.lens.x + col * p.cell, y0 = p.lens.y + row * p.cell;
        // The frame around the middle cell reaches into its eight neighbours.
        const bool neighbour =
            std::abs(row - half) <= 1 && std::abs(col - half) <= 1 && !(row == half && col == half);
        if (neighbour) continue;
        const int mid = line + (p.cell - line) / 2;
        if (win.at(x0 + mid, y0 + mid) != want) ++wrong;
        if (win.at(x0 + p.cell - 1, y0 + p.cell - 1) != want) ++wrong;
        // From 8x the cell's top and left lines are grid; below 8x the colour reaches the edge.
        const uint32_t edge = line ? host::kAidGridColour : want;
        const bool middle = row == half && col == half;  // its grid lines are the frame
        if (!middle && (win.at(x0, y0 + mid) != edge || win.at(x0 + mid, y0) != edge)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "scale " << c.scale << " zoom " << c.zoom;
    // The frame: white right around the middle cell, black outside that.
    const int cx = p.lens.x + half * p.cell + line, cy = p.lens.y + half * p.cell + line;
    EXPECT_EQ(win.at(cx - 1, cy + 1), host::kAidFrameColour);
    EXPECT_EQ(win.at(cx - u - 1, cy + 1), host::kAidBackColour);
    EXPECT_EQ(win.at(cx + 1, cy - 1), host::kAidFrameColour);
    int outside = 0;
    for (int y = 0; y < wh; ++y)
      for (int x = 0; x < ww; ++x) {
        const bool in = x >= p.panel.x && x < p.panel.x + p.panel.w && y >= p.panel.y &&
                        y < p.panel.y + p.panel.h;
        if (!in && win.at(x, y) != kMarker) ++outside;
      }
    EXPECT_EQ(outside, 0) << "scale " << c.scale << " zoom " << c.zoom;
  }
}

TEST(DrawLens, BlackWhileTheDisplayIsOff) {
  pc::Vga vga = DiagonalScreen();
  vga.set_display_enabled(false);
  Window win(640, 480);
  const host::AidPanel p = host::PlaceAidPanel({1, 0, 0}, 640, 480, 100, 100, 4);
  host::DrawLens(vga, p, 100, 100, win.target(480));
  EXPECT_EQ(win.at(p.lens.x + 1, p.lens.y + 1), 0u);
}

}  // namespace
