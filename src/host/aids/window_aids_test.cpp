#include "host/aids/window_aids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A drag from (x0, y0) to (x1, y1) as the window posts it, then released there.
void Drag(host::WindowAids& aids, int x0, int y0, int x1, int y1) {
  aids.SawMouse(x0, y0, 1);
  aids.SawMouse(x1, y1, 1);
  aids.SawMouse(x1, y1, 0);
}

// After a save the title tells of it for four seconds, with the size of the
// drag that made the clip; a new drag ends it at once.
TEST(WindowAids, TheTitleTellsOfASaveUntilItsTimeIsUpOrANewDragStarts) {
  host::WindowAids aids;
  aids.Start("pic.pcx", 320, 240);
  Drag(aids, 10, 20, 30, 25);
  EXPECT_EQ(aids.SavedNoticeEndsIn(1000), -1);
  aids.ClipSaved("/tmp/x/abc.clp", 82, false, 1000);
  EXPECT_TRUE(aids.title_due());
  ASSERT_TRUE(aids.Retitle(30, 25, 1000));
  EXPECT_EQ(aids.title(), "Talvex - pic.pcx - 30,25 - saved abc.clp, 21\u00D76, 82 bytes");
  EXPECT_EQ(aids.SavedNoticeEndsIn(1000), 4000);
  EXPECT_EQ(aids.SavedNoticeEndsIn(4999), 1);
  EXPECT_EQ(aids.SavedNoticeEndsIn(5000), 0);
  ASSERT_TRUE(aids.Retitle(30, 25, 5000));
  EXPECT_EQ(aids.title(), "Talvex - pic.pcx - 30,25");
  EXPECT_EQ(aids.SavedNoticeEndsIn(5000), -1);

  aids.ClipSaved("abc.clp", 82, true, 6000);
  ASSERT_TRUE(aids.Retitle(30, 25, 6000));
  EXPECT_EQ(aids.title(), "Talvex - pic.pcx - 30,25 - replaced abc.clp, 21\u00D76, 82 bytes");
  aids.SawMouse(40, 40, 1);
  EXPECT_EQ(aids.SavedNoticeEndsIn(6001), -1);
  ASSERT_TRUE(aids.Retitle(40, 40, 6001));
  EXPECT_EQ(aids.title(), "Talvex - pic.pcx - 40,40 - 1 x 1");
}

}  // namespace
