#include "host/aids/window_aids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A drag from (x0, y0) to (x1, y1) as the window posts it, then released there.
void Drag(host::Desk& desk, int x0, int y0, int x1, int y1) {
  desk.SawMouse(x0, y0, 1);
  desk.SawMouse(x1, y1, 1);
  desk.SawMouse(x1, y1, 0);
}

// After a save the title tells of it for four seconds, with the size of the
// drag that made the clip; a new drag ends it at once.
TEST(Desk, TheTitleTellsOfASaveUntilItsTimeIsUpOrANewDragStarts) {
  host::Desk desk;
  desk.Start("pic.pcx", 320, 240);
  Drag(desk, 10, 20, 30, 25);
  EXPECT_EQ(desk.WordEndsIn(1000), -1);
  desk.ClipSaved("/tmp/x/abc.clp", 82, false, 1000);
  EXPECT_TRUE(desk.title_due());
  ASSERT_TRUE(desk.Retitle(30, 25, 1000));
  EXPECT_EQ(desk.title(), "Talvex - pic.pcx - 30,25 - saved abc.clp, 21\u00D76, 82 bytes");
  EXPECT_EQ(desk.WordEndsIn(1000), 4000);
  EXPECT_EQ(desk.WordEndsIn(4999), 1);
  EXPECT_EQ(desk.WordEndsIn(5000), 0);
  ASSERT_TRUE(desk.Retitle(30, 25, 5000));
  EXPECT_EQ(desk.title(), "Talvex - pic.pcx - 30,25");
  EXPECT_EQ(desk.WordEndsIn(5000), -1);

  desk.ClipSaved("abc.clp", 82, true, 6000);
  ASSERT_TRUE(desk.Retitle(30, 25, 6000));
  EXPECT_EQ(desk.title(), "Talvex - pic.pcx - 30,25 - replaced abc.clp, 21\u00D76, 82 bytes");
  desk.SawMouse(40, 40, 1);
  EXPECT_EQ(desk.WordEndsIn(6001), -1);
  ASSERT_TRUE(desk.Retitle(40, 40, 6001));
  EXPECT_EQ(desk.title(), "Talvex - pic.pcx - 40,40 - 1 x 1");
}

}  // namespace
