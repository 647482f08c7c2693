#include "geometry.h"

#include <gtest/gtest.h>

namespace picture_tool {
namespace {

TEST(GeometryTest, PlacesEachSizing) {
  struct Case {
    int width, height;
    Sizing sizing;
    Area source, target;
  };
  const Case cases[] = {
      // The screen's own size is never resampled, whatever the sizing.
      {640, 480, Sizing::kFit, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {640, 480, Sizing::kFill, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {640, 480, Sizing::kStretch, {0, 0, 640, 480}, {0, 0, 640, 480}},
      {640, 480, Sizing::kNoScale, {0, 0, 640, 480}, {0, 0, 640, 480}},
      // Wider than 4:3: fitted to the width, centred; filled by cropping the sides.
      {800, 400, Sizing::kFit, {0, 0, 800, 400}, {0, 80, 640, 320}},
      {800, 400, Sizing::kFill, {133, 0, 533, 400}, {0, 0, 640, 480}},
      // Taller: fitted to the height; filled by cropping top and bottom.
      {300, 600, Sizing::kFit, {0, 0, 300, 600}, {200, 0, 240, 480}},
      {300, 600, Sizing::kFill, {0, 187, 300, 225}, {0, 0, 640, 480}},
      {70, 46, Sizing::kFit, {0, 0, 70, 46}, {0, 29, 640, 421}},
      {70, 46, Sizing::kStretch, {0, 0, 70, 46}, {0, 0, 640, 480}},
      {70, 46, Sizing::kNoScale, {0, 0, 70, 46}, {0, 0, 70, 46}},
      {800, 600, Sizing::kNoScale, {0, 0, 640, 480}, {0, 0, 640, 480}},
      // Extremes keep at least one pixel and never grow past the screen.
      {1, 100000, Sizing::kFit, {0, 0, 1, 100000}, {319, 0, 1, 480}},
      {1, 100000, Sizing::kFill, {0, 49999, 1, 1}, {0, 0, 640, 480}},
      {100000, 1, Sizing::kFit, {0, 0, 100000, 1}, {0, 239, 640, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " sizing " +
                 std::to_string(static_cast<int>(c.sizing)));
    const Placement p = Place(c.width, c.height, c.sizing);
    EXPECT_EQ(p.source, c.source) << p.source.x << "," << p.source.y << " " << p.source.width << "x"
                                  << p.source.height;
    EXPECT_EQ(p.target, c.target) << p.target.x << "," << p.target.y << " " << p.target.width << "x"
                                  << p.target.height;
  }
  EXPECT_FALSE(Place(640, 480, Sizing::kFit).Resampled());
  EXPECT_TRUE(Place(800, 600, Sizing::kFit).Resampled());
}

}  // namespace
}  // namespace picture_tool
