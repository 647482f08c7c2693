/*
 * Tests both rectangle forms. A table of texts pairs each accepted text with its sorted corners,
 * and each way of refusing with nullopt. OnScreen is checked at the screen's last column and row,
 * one past them, and at -1.
 */
#include "rect_arg.h"

#include <gtest/gtest.h>

namespace clip {
namespace {

TEST(RectArgTest, BothFormsNameTheSameCornersAndNothingElseIsARectangle) {
  const struct {
    const char* text;
    // nullopt means refusal; the comparison uses Rect's defaulted ==.
    std::optional<Rect> rect;
  } cases[] = {
      {"10x20+5+6", Rect{5, 6, 14, 25}},
      {"1x1+0+0", Rect{0, 0, 0, 0}},
      {"3x4-1-2", Rect{-1, -2, 1, 1}},
      {"5,6,14,25", Rect{5, 6, 14, 25}},
      {"14,25,5,6", Rect{5, 6, 14, 25}},
      {"14,6,5,25", Rect{5, 6, 14, 25}},
      {"-1,+2,3,4", Rect{-1, 2, 3, 4}},
      {"", std::nullopt},
      {"0x5+0+0", std::nullopt},
      {"5x0+0+0", std::nullopt},
      {"+3x4+0+0", std::nullopt},
      {"3x-4+0+0", std::nullopt},
      {"3x4", std::nullopt},
      {"3x4+1", std::nullopt},
      {"3x4+1+2+", std::nullopt},
      {"3X4+1+2", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1,2,3,4,", std::nullopt},
      {"1,2,,4", std::nullopt},
      {"1234567,0,0,0", std::nullopt},  // more digits than any screen needs
      {"1 ,2,3,4", std::nullopt},
  };
  for (const auto& c : cases) {
    // Labels any failure with the text that caused it.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRect(c.text), c.rect);
  }
}

TEST(RectArgTest, OnlyRectanglesInsideThe640x480ScreenAreOnIt) {
  EXPECT_TRUE(OnScreen({0, 0, 639, 479}));
  // A one-pixel rectangle at the far corner counts, since corners are inclusive.
  EXPECT_TRUE(OnScreen({639, 479, 639, 479}));
  // x2 = 640 is the first column past the screen.
  EXPECT_FALSE(OnScreen({0, 0, 640, 479}));
  EXPECT_FALSE(OnScreen({0, 0, 639, 480}));
  EXPECT_FALSE(OnScreen({-1, 0, 10, 10}));
  EXPECT_FALSE(OnScreen({0, -1, 10, 10}));
}

}  // namespace
}  // namespace clip
