/*
 * Tests the whole-number scale, the centring offsets and the mapping between window points and
 * screen pixels, including a round trip over every pixel at several layouts.
 */
#include "host/frame/layout.h"

#include <gtest/gtest.h>

namespace {

TEST(FitScale, LargestIntegerScaleThatFits) {
  struct Case {
    // 1920 x 1040 fits 3 across but only 2 down, so the smaller wins; 0 x 0 still gets scale 1.
    int w, h, scale;
  } cases[] = {
      {640, 480, 1},   {1279, 959, 1}, {1280, 960, 2}, {1920, 1040, 2},
      {2560, 1440, 3}, {3000, 960, 2}, {100, 100, 1},  {0, 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(host::FitScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(CentreIn, CentresThePictureWithBlackAround) {
  host::Layout l = host::CentreIn(1920, 1080);
  EXPECT_EQ(l.scale, 2);
  EXPECT_EQ(l.x, 320);
  EXPECT_EQ(l.y, 60);
  l = host::CentreIn(640, 480);
  EXPECT_EQ(l.scale, 1);
  EXPECT_EQ(l.x, 0);
  EXPECT_EQ(l.y, 0);
}

TEST(WindowToScreen, MapsThroughScaleAndOffsetAndClamps) {
  // With scale 2 at (320, 60), (700, 400) gives (380 / 2, 340 / 2) = (190, 170), and (1600, 500)
  // gives x 640, clamped to 639, with y 220.
  const host::Layout l{2, 320, 60};
  struct Case {
    int wx, wy, x, y;
  } cases[] = {
      {320, 60, 0, 0},        {321, 61, 0, 0},       {322, 62, 1, 1},
      {1599, 1019, 639, 479}, {-10, -10, 0, 0},      {100, 30, 0, 0},
      {5000, 5000, 639, 479}, {1600, 500, 639, 220}, {700, 400, 190, 170},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    host::WindowToScreen(l, c.wx, c.wy, &x, &y);
    EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
  }
}

// The pointer lands on the pixel it was sent to at every scale, in a window
// of the picture's size and in full screen with black borders around it.
TEST(ScreenToWindow, EveryPixelMapsBackToItselfAtEveryScale) {
  // CentreIn(1366, 768) gives scale 1, as 768 / 480 is 1, with the picture at (363, 144), an odd
  // offset.
  const host::Layout layouts[] = {
      {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, host::CentreIn(1920, 1080), host::CentreIn(1366, 768),
  };
  for (const host::Layout& l : layouts) {
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        int wx, wy, bx = -1, by = -1;
        host::ScreenToWindow(l, x, y, &wx, &wy);
        host::WindowToScreen(l, wx, wy, &bx, &by);
        if (bx != x || by != y) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "scale " << l.scale << " at " << l.x << "," << l.y;
  }
  int wx, wy;
  host::ScreenToWindow(host::CentreIn(1920, 1080), 5, 7, &wx, &wy);
  EXPECT_EQ(wx, 320 + 10 + 1);
  EXPECT_EQ(wy, 60 + 14 + 1);
}

}  // namespace
