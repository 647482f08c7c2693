#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

#include "pc/machine.h"
#include "pc/video/planar_pixel.h"
#include "pc/video/screen_size.h"
#include "platform/graph.h"
#include "platform/graph_test_util.h"
#include "support/screen.h"
#include "support/scripted_host.h"

using graph_test::At;
using graph_test::FillPattern;
using graph_test::RunInGraphics;
using testing_support::ScreenPlanes;
using testing_support::ScriptedHost;

namespace {

struct Rect {
  int16_t x1, y1, x2, y2;
};

TEST(DrawTest, XorRectangleTwiceLeavesScreenUnchanged) {
  const Rect rects[] = {
      {10, 20, 200, 120}, {200, 120, 10, 20},   {5, 5, 5, 5},
      {7, 3, 7, 40},      {3, 9, 60, 9},        {0, 0, 639, 479},
      {-20, -5, 30, 30},  {600, 400, 700, 500}, {-32768, -32768, 32767, 32767},
  };
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    FillPattern();
    auto before = ScreenPlanes();
    SetWriteMode(XORPut);
    for (const auto& r : rects) {
      SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2);
      for (uint16_t color : {15, 6}) {
        SetColor(color);
        Rectangle(r.x1, r.y1, r.x2, r.y2);
        Rectangle(r.x1, r.y1, r.x2, r.y2);
        EXPECT_TRUE(ScreenPlanes() == before);
      }
    }
  });
  EXPECT_EQ(code, 0);
}

TEST(DrawTest, XorRectangleKeepsCornersAndFlipsEdges) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    SetFillStyle(SolidFill, 3);
    Bar(0, 0, 100, 100);
    SetWriteMode(XORPut);
    SetColor(15);
    Rectangle(10, 20, 50, 60);
    for (auto [x, y] : {std::pair{10, 20}, {50, 20}, {10, 60}, {50, 60}}) EXPECT_EQ(At(x, y), 3);
    for (auto [x, y] : {std::pair{30, 20}, {30, 60}, {10, 40}, {50, 40}, {11, 20}, {10, 59}})
      EXPECT_EQ(At(x, y), 3 ^ 15);
    EXPECT_EQ(At(30, 40), 3);
    EXPECT_EQ(At(9, 20), 3);

    // A 1x1 rectangle is four one-pixel lines: the pixel flips four times.
    auto before = ScreenPlanes();
    Rectangle(70, 70, 70, 70);
    EXPECT_TRUE(ScreenPlanes() == before);

    // A 1-wide rectangle: its end pixels flip three times, the inner ones twice.
    Rectangle(80, 70, 80, 75);
    EXPECT_EQ(At(80, 70), 3 ^ 15);
    EXPECT_EQ(At(80, 75), 3 ^ 15);
    for (int y = 71; y < 75; ++y) EXPECT_EQ(At(80, y), 3);
  });
  EXPECT_EQ(code, 0);
}

TEST(DrawTest, LinesIncludeEndPointsAndMatchTheirReverse) {
  const Rect lines[] = {{0, 0, 10, 0},   {3, 3, 3, 17},    {0, 0, 9, 4},    {20, 30, 4, 7},
                        {5, 40, 30, 35}, {100, 1, 97, 60}, {639, 479, 0, 0}};
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    for (const auto& l : lines) {
      SCOPED_TRACE(testing::Message() << l.x1 << "," << l.y1 << "," << l.x2 << "," << l.y2);
      SetWriteMode(CopyPut);
      SetFillStyle(SolidFill, 0);
      Bar(0, 0, 639, 479);
      SetColor(9);
      Line(l.x1, l.y1, l.x2, l.y2);
      int count = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) count += At(x, y) == 9;
      EXPECT_EQ(count, std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1);
      EXPECT_EQ(At(l.x1, l.y1), 9);
      EXPECT_EQ(At(l.x2, l.y2), 9);
      // The reverse line in XOR takes exactly the same pixels off again.
      SetWriteMode(XORPut);
      Line(l.x2, l.y2, l.x1, l.y1);
      bool clear = true;
      for (int y = 0; y < 480 && clear; ++y)
        for (int x = 0; x < 640 && clear; ++x) clear = At(x, y) == 0;
      EXPECT_TRUE(clear);
    }
  });
  EXPECT_EQ(code, 0);
}

// Rows are drawn a byte at a time: every alignment of their ends, in both
// write modes, over a background that differs in every plane, must match
// the pixel-by-pixel rule; what lies off the screen is left out.
TEST(DrawTest, RowsMatchThePixelRuleAtEveryAlignment) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    std::vector<Rect> rows;
    for (int16_t left = 0; left < 16; ++left)
      for (int16_t right = left; right < left + 20; ++right) rows.push_back({right, 9, left, 9});
    rows.push_back({-5, 3, 4, 3});
    rows.push_back({630, 479, 700, 479});
    rows.push_back({-100, 0, 1000, 0});
    rows.push_back({10, -1, 20, -1});
    rows.push_back({10, 480, 20, 480});
    for (bool xor_mode : {false, true}) {
      SetWriteMode(xor_mode ? XORPut : CopyPut);
      SetColor(10);
      for (const Rect& r : rows) {
        SCOPED_TRACE(testing::Message() << xor_mode << ": " << r.x1 << ".." << r.x2 << "," << r.y1);
        FillPattern();
        const auto before = ScreenPlanes();
        Line(r.x1, r.y1, r.x2, r.y2);
        for (int y = std::max(0, r.y1 - 1); y <= std::min(pc::kMaxY, r.y1 + 1); ++y)
          for (int x = 0; x <= pc::kMaxX; ++x) {
            const int old = pc::PlanarPixel(before, x, y);
            const bool on = y == r.y1 && x >= std::min(r.x1, r.x2) && x <= std::max(r.x1, r.x2);
            const int want = !on ? old : xor_mode ? old ^ 10 : 10;
            ASSERT_EQ(At(x, y), want) << x << "," << y;
          }
      }
    }
  });
  EXPECT_EQ(code, 0);
}

TEST(DrawTest, LineToDrawsFromAndMovesTheCurrentPosition) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    SetColor(5);
    MoveTo(10, 10);
    LineTo(10, 12);
    LineTo(13, 12);
    for (auto [x, y] : {std::pair{10, 10}, {10, 11}, {10, 12}, {11, 12}, {13, 12}})
      EXPECT_EQ(At(x, y), 5);
    EXPECT_EQ(At(14, 12), 0);
    EXPECT_EQ(At(11, 11), 0);
  });
  EXPECT_EQ(code, 0);
}

TEST(DrawTest, BarFillsInclusiveWithCornersInEitherOrder) {
  // Edges chosen inside bytes, on byte boundaries and within one byte.
  const Rect bars[] = {{13, 5, 42, 9}, {42, 9, 13, 5}, {13, 9, 42, 5}, {42, 5, 13, 9},
                       {16, 5, 31, 9}, {17, 5, 21, 9}, {20, 7, 20, 7}};
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    for (const auto& b : bars) {
      SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2);
      FillPattern();
      auto before = ScreenPlanes();
      SetFillStyle(SolidFill, 10);
      Bar(b.x1, b.y1, b.x2, b.y2);
      int l = std::min(b.x1, b.x2), r = std::max(b.x1, b.x2);
      int t = std::min(b.y1, b.y2), bo = std::max(b.y1, b.y2);
      auto after = ScreenPlanes();
      bool ok = true;
      for (int y = 0; y < 20 && ok; ++y)
        for (int x = 0; x < 64 && ok; ++x) {
          bool inside = x >= l && x <= r && y >= t && y <= bo;
          ok = At(x, y) == (inside ? 10 : pc::PlanarPixel(before, x, y));
          if (!ok) ADD_FAILURE() << "pixel " << x << "," << y;
        }
    }
  });
  EXPECT_EQ(code, 0);
}

using PixelSet = std::set<std::pair<int, int>>;

// Returns the screen's pixels that are not colour 0.
PixelSet Lit() {
  const testing_support::Planes p = ScreenPlanes();
  PixelSet lit;
  for (int i = 0; i < pc::kScreenPlaneBytes; ++i) {
    const int any = p[0][i] | p[1][i] | p[2][i] | p[3][i];
    for (int bit = 0; bit < 8; ++bit)
      if (any & (0x80 >> bit)) lit.insert({i % pc::kBytesPerRow * 8 + bit, i / pc::kBytesPerRow});
  }
  return lit;
}

// Blacks out the whole screen.
void ClearScreen() {
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, 639, 479);
}

// Returns the on-screen pixels of the outline of the rectangle (x1, y1)-(x2, y2).
PixelSet RectangleOnScreen(int x1, int y1, int x2, int y2) {
  PixelSet set;
  auto add = [&](int x, int y) {
    if (x >= 0 && x <= 639 && y >= 0 && y <= 479) set.insert({x, y});
  };
  for (int x = std::max(0, std::min(x1, x2)); x <= std::min(639, std::max(x1, x2)); ++x) {
    add(x, y1);
    add(x, y2);
  }
  for (int y = std::max(0, std::min(y1, y2)); y <= std::min(479, std::max(y1, y2)); ++y) {
    add(x1, y);
    add(x2, y);
  }
  return set;
}

// Returns the on-screen pixels of `text` written at (x, y): the text as
// written whole in the screen's corner, moved there.
PixelSet TextOnScreen(const char* text, int x, int y) {
  OutTextXY(16, 16, text);
  PixelSet set;
  for (const auto& [px, py] : Lit()) {
    const int sx = px - 16 + x, sy = py - 16 + y;
    if (sx >= 0 && sx <= 639 && sy >= 0 && sy <= 479) set.insert({sx, sy});
  }
  ClearScreen();
  return set;
}

TEST(DrawTest, EverythingIsClippedToTheScreen) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    SetColor(12);
    SetFillStyle(SolidFill, 12);
    // Just past each edge, beside pixels on the screen: a write that wraps into
    // the next or previous row shows on the blank screen.
    const testing_support::Planes blank = ScreenPlanes();
    const struct {
      int16_t x, y;
    } edges[] = {{640, 5}, {-1, 5}, {5, -1}, {5, 480}, {640, 479}, {-1, 0}, {640, 0}};
    for (const auto& e : edges) {
      PutPixel(e.x, e.y, 3);
      Line(e.x, e.y, e.x, e.y);
      Rectangle(e.x, e.y, e.x, e.y);
      EXPECT_TRUE(ScreenPlanes() == blank) << e.x << "," << e.y;
    }
    // Far from the screen: each call draws exactly its on-screen part, and
    // nothing lands in video memory beyond the screen.
    const int16_t far[] = {INT16_MIN, -1000, -1, 640, 1000, INT16_MAX};
    const testing_support::Planes all_blank = testing_support::AllPlanes(pc::Pc());
    for (int16_t a : far)
      for (int16_t b : far) {
        SCOPED_TRACE(testing::Message() << a << "," << b);
        PutPixel(a, b, 3);
        EXPECT_EQ(GetPixel(a, b), 0);
        EXPECT_TRUE(Lit().empty());
        // A line of slope -1 is exactly the pixels with x + y = a + b between its ends.
        Line(a, b, b, a);
        PixelSet line;
        for (int x = std::max(0, std::min<int>(a, b)); x <= std::min(639, std::max<int>(a, b)); ++x)
          if (a + b - x >= 0 && a + b - x <= 479) line.insert({x, a + b - x});
        EXPECT_EQ(Lit(), line) << "line";
        ClearScreen();
        Rectangle(a, b, 5, 5);
        EXPECT_EQ(Lit(), RectangleOnScreen(a, b, 5, 5)) << "rectangle";
        ClearScreen();
        const PixelSet text = TextOnScreen("clip", a, b);
        OutTextXY(a, b, "clip");
        EXPECT_EQ(Lit(), text) << "text";
        ClearScreen();
      }
    EXPECT_TRUE(testing_support::AllPlanes(pc::Pc()) == all_blank);
    // Bars are clipped, however far their corners.
    SetFillStyle(SolidFill, 12);
    Bar(-100, -100, 5, 5);
    EXPECT_EQ(At(0, 0), 12);
    EXPECT_EQ(At(5, 5), 12);
    EXPECT_EQ(At(6, 5), 0);
    Bar(INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN);
    EXPECT_EQ(At(639, 479), 12);
    Bar(640, 0, 700, 479);  // wholly off the screen: nothing
    SetWriteMode(XORPut);
    Line(-10, 100, 700, 100);
    EXPECT_EQ(At(0, 100), 0);
    EXPECT_EQ(At(639, 100), 0);
  });
  EXPECT_EQ(code, 0);
}

TEST(DrawTest, PutPixelAndGetPixelRoundTrip) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    FillPattern();
    for (uint16_t c = 0; c < 16; ++c) {
      int16_t x = static_cast<int16_t>(37 * c + 3), y = static_cast<int16_t>(29 * c + 1);
      PutPixel(x, y, c);
      EXPECT_EQ(GetPixel(x, y), c);
      EXPECT_EQ(At(x, y), c);
    }
    // PutPixel copies whatever the write mode.
    SetWriteMode(XORPut);
    PutPixel(1, 1, 6);
    EXPECT_EQ(GetPixel(1, 1), 6);
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
