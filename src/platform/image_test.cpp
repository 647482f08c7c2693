/*
 * Tests the saved-image functions. It covers the size arithmetic with its 16-bit cap, GetImage and
 * PutImage round trips at every bit alignment and partly off screen, and that PutImage writes only
 * the image's own pixels. It also checks that XOR is reversible and that far off-screen placement
 * changes nothing. Each drawing test first fills the planes with FillPattern, so any misplaced bit
 * shows against the saved copy.
 */
#include <gtest/gtest.h>

#include <vector>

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

// The size is 6 header bytes plus 4 planes times (w + 7) / 8 bytes times h. For example, a 1x1
// rectangle takes 6 + 4 * 1 * 1 = 10 bytes.
TEST(ImageTest, ImageSize) {
  struct Case {
    int16_t x1, y1, x2, y2;
    uint32_t size;
  } cases[] = {
      {0, 0, 0, 0, 10},
      {5, 5, 12, 5, 10},  // 8 wide: one byte a plane
      {5, 5, 13, 5, 14},  // 9 wide: two
      {140, 100, 500, 200, 6 + 4 * 46 * 101},
      {0, 0, 7, 16381, 65534},   // the largest size below the cap
      {0, 0, 7, 16382, 65538},   // just above: 0
      {0, 0, 639, 479, 153606},  // the whole screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    EXPECT_EQ(ImageSize32(c.x1, c.y1, c.x2, c.y2), c.size);
    // ImageSize returns 0 past 65535: 8 pixels wide by 16383 rows gives 6 + 4 * 16383 = 65538,
    // while 16382 rows gives 65534.
    EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.size > 65535 ? 0u : c.size);
  }
}

// Each rectangle is saved, painted over with a bar and put back, and the planes must match the
// original exactly. The cases cover every x & 7 offset, widths that end inside a byte, and
// overhangs past each screen edge. There GetImage stores zeros and PutImage skips the off-screen
// bytes.
TEST(ImageTest, PutImageWhereTakenRestoresExactly) {
  struct Case {
    int16_t x1, y1, x2, y2;
  } cases[] = {{0, 0, 7, 3},    {1, 2, 1, 2},        {3, 10, 9, 14},       {5, 5, 21, 9},
               {7, 7, 70, 8},   {13, 40, 100, 90},   {140, 100, 500, 200}, {632, 470, 639, 479},
               {-5, -3, 12, 6}, {630, 475, 650, 490}};
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    FillPattern();
    auto before = ScreenPlanes();
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
      std::vector<uint8_t> image(ImageSize32(c.x1, c.y1, c.x2, c.y2));
      GetImage(c.x1, c.y1, c.x2, c.y2, image.data());
      SetFillStyle(SolidFill, 9);
      Bar(c.x1, c.y1, c.x2, c.y2);
      PutImage(c.x1, c.y1, image.data(), CopyPut);
      EXPECT_TRUE(ScreenPlanes() == before);
    }
  });
  EXPECT_EQ(code, 0);
}

// A 19x5 image, 3 bytes per plane row with 3 bits used in the last byte, is placed at x = 200 +
// dx. This gives shifts 0, 1, 6, 7, 0 and 3. Every pixel must match the source, and the one-pixel
// border around it must stay 0.
TEST(ImageTest, PutImageElsewhereCopiesPixelsAndNothingMore) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    FillPattern();
    const int sx = 3, sy = 4, w = 19, h = 5;
    std::vector<uint8_t> image(ImageSize(sx, sy, sx + w - 1, sy + h - 1));
    GetImage(sx, sy, sx + w - 1, sy + h - 1, image.data());
    for (int dx : {0, 1, 6, 7, 8, 11}) {
      SCOPED_TRACE(dx);
      int tx = 200 + dx, ty = 100;
      SetFillStyle(SolidFill, 0);
      // The cleared area is larger than the image and its border, so leftovers from the previous
      // placement cannot mask a stray write.
      Bar(190, 90, 260, 120);
      PutImage(static_cast<int16_t>(tx), static_cast<int16_t>(ty), image.data(), CopyPut);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(At(tx + x, ty + y), At(sx + x, sy + y));
      for (int y = ty - 1; y <= ty + h; ++y) {
        EXPECT_EQ(At(tx - 1, y), 0);
        EXPECT_EQ(At(tx + w, y), 0);
      }
      for (int x = tx; x < tx + w; ++x) {
        EXPECT_EQ(At(x, ty - 1), 0);
        EXPECT_EQ(At(x, ty + h), 0);
      }
    }
  });
  EXPECT_EQ(code, 0);
}

// XOR of an image onto its own pixels gives 0 everywhere. A second XOR brings the pixels back, so
// reading them again yields the same bytes.
TEST(ImageTest, XorPutImageOntoItselfClearsTheArea) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    FillPattern();
    std::vector<uint8_t> image(ImageSize(5, 6, 30, 12));
    GetImage(5, 6, 30, 12, image.data());
    PutImage(5, 6, image.data(), XORPut);
    for (int y = 6; y <= 12; ++y)
      for (int x = 5; x <= 30; ++x) ASSERT_EQ(At(x, y), 0);
    PutImage(5, 6, image.data(), XORPut);
    std::vector<uint8_t> again(image.size());
    GetImage(5, 6, 30, 12, again.data());
    EXPECT_EQ(again, image);
  });
  EXPECT_EQ(code, 0);
}

// The image is 41x11, so x = -41 or y = -11 puts its last column or row just off screen. The INT16
// extremes test the byte arithmetic far outside the rows; no plane byte may change.
TEST(ImageTest, PutImageFarOffScreenIsHarmless) {
  ScriptedHost host;
  int code = RunInGraphics(host, [&] {
    FillPattern();
    auto before = ScreenPlanes();
    std::vector<uint8_t> image(ImageSize(0, 0, 40, 10));
    GetImage(0, 0, 40, 10, image.data());
    for (int16_t x : {INT16_MIN, -41, 640, INT16_MAX})
      for (int16_t y : {INT16_MIN, -11, 480, INT16_MAX}) PutImage(x, y, image.data(), CopyPut);
    EXPECT_TRUE(ScreenPlanes() == before);
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
