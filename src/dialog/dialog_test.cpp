/*
 * Tests the dialog lifecycle on the scripted VGA screen: painting order of body and title band,
 * title cutting and centring, byte-exact restore of every plane after close, the unsaved fallback
 * when memory is short, strip counts and row splits for large images, and framing relative to the
 * origin.
 */
#include "dialog/dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/controls.h"
#include "dialog/dialog_testing.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

using namespace dialog_testing;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

TEST(Dialog, BodyAndTitleBandInEitherOrder) {
  struct Case {
    bool title_first;
    int outline_row_100;  // colour of the title outline's foot on row Y1
  };
  // The outline's feet reach rows Y1 and Y1 + 1; when DrawDialog runs after the title its blue
  // frame covers them, otherwise they stay white.
  const Case cases[] = {{false, 15}, {true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title_first);
    OnScreen([&] {
      bool save = true;
      OpenDialog(140, 100, 500, 200, save, Dlg);
      if (c.title_first) SetDialogTitle("Save bitmap", Dlg);
      DrawDialog(Dlg);
      if (!c.title_first) SetDialogTitle("Save bitmap", Dlg);
      // Centred: x = (140 + 500 - 88) / 2 = 276 and y = (2 * 100 - 9 - 8) / 2 = 91.
      EXPECT_TRUE(TextDrawnAt(276, 91, "Save bitmap", 10));
      // Two-pixel blue frame around a grey body.
      EXPECT_EQ(Pixel(320, 200), 1);
      EXPECT_EQ(Pixel(499, 150), 1);
      EXPECT_EQ(Pixel(498, 150), 7);
      EXPECT_EQ(Pixel(320, 198), 7);
      // Blue band on rows 83..99 with a white outline open at the bottom.
      EXPECT_EQ(Pixel(141, 83), 1);
      EXPECT_EQ(Pixel(500, 99), 1);
      EXPECT_EQ(Pixel(141, 90), 1);
      EXPECT_EQ(Pixel(142, 90), 15);
      EXPECT_EQ(Pixel(498, 90), 15);
      EXPECT_EQ(Pixel(320, 85), 15);
      EXPECT_EQ(Pixel(320, 84), 1);
      EXPECT_EQ(Pixel(142, 100), c.outline_row_100);
      EXPECT_EQ(Pixel(142, 101), c.outline_row_100);
      EXPECT_EQ(Pixel(142, 102), 7);
      EXPECT_EQ(Pixel(140, 82), 0);  // above the band: untouched
      CloseDialog(Dlg);
    });
  }
}

TEST(Dialog, TitleIsCutAndFitted) {
  struct Case {
    int16_t x1, x2;
    std::string title;
    int text_x;
    std::string drawn;
  };
  const std::string a80(80, 'a');
  // 40 pixels keep 'Save' (4 * 8 + 8 = 40), centred at (640 - 32) / 2 = 304; 5 pixels keep 'S' at
  // (605 - 8) / 2 = 298; 680 pixels fit 80 characters centred at 0.
  const Case cases[] = {
      {-20, 660, a80 + "Z", 0, a80},                  // cut to 80 before fitting
      {300, 340, "Save bitmap", 304, "Save"},         // 4 * 8 + 8 <= 40
      {300, 305, "Save bitmap", 298, "S"},            // one character is always kept
      {140, 500, "Save bitmap", 276, "Save bitmap"},  // fits whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    OnScreen([&] {
      bool save = false;
      OpenDialog(c.x1, 100, c.x2, 200, save, Dlg);
      SetDialogTitle(c.title, Dlg);
      EXPECT_TRUE(TextDrawnAt(c.text_x, 91, c.drawn, 10));
      EXPECT_EQ(Dlg.HasTitle, true);
    });
  }
}

TEST(Dialog, CloseRestoresEveryPlaneByte) {
  struct Case {
    int16_t x1, y1, x2, y2;
    bool title;
    bool fields;
    int16_t strips;
  };
  // The third and fourth rectangles exceed 64000 bytes and are saved in three strips.
  const Case cases[] = {
      {140, 100, 500, 200, true, true, 1},
      {190, 150, 450, 210, false, false, 1},
      {3, 20, 637, 478, true, false, 3},  // 32-bit image size, saved in strips
      {0, 0, 639, 479, false, false, 3},  // the whole screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x1);
    OnScreen([&] {
      // A different random picture per case, so the restore is checked against distinct content.
      RandomPicture(c.x1 + c.y2);
      const Planes before = ScreenPlanes();
      const int counter = pc::Pc().mouse().counter();
      bool save = true;
      OpenDialog(c.x1, c.y1, c.x2, c.y2, save, Dlg);
      EXPECT_TRUE(save);
      EXPECT_EQ(Dlg.StripCount, c.strips);
      DrawDialog(Dlg);
      if (c.title) SetDialogTitle("Save bitmap", Dlg);
      if (c.fields) {
        EXPECT_TRUE(AllocFields(1, Dlg));
      }
      AddButton(10, 10, 60, 30, "Ok", 1, Dlg);
      // Checks the dialog really changed the screen before closing.
      EXPECT_NE(ScreenPlanes(), before);
      CloseDialog(Dlg);
      EXPECT_TRUE(ScreenPlanes() == before);
      EXPECT_EQ(pc::Pc().heap().blocks_in_use(), 0u);
      // Every block is back: the heap is at its default size again.
      EXPECT_EQ(pc::Pc().heap().MemAvail(), pc::Heap::kDefaultSize);
      // An unchanged counter shows every MouseHide was matched by a MouseShow.
      EXPECT_EQ(pc::Pc().mouse().counter(), counter);
    });
  }
}

TEST(Dialog, WithoutMemoryOpensUnsavedAndPaintsBackground) {
  OnScreen([] {
    RandomPicture(7);
    const uint32_t size = ImageSize(140, 100, 500, 200);
    // One byte short of the whole image forces the unsaved path.
    pc::Pc().heap().SetFree(size - 1);
    Dlg.StripCount = 4;  // stale contents of an earlier dialog
    Dlg.ButtonCount = 2;
    Dlg.FieldCount = 0;
    Dlg.Focus = 1;
    Dlg.HasTitle = true;
    bool save = true;
    OpenDialog(140, 100, 500, 200, save, Dlg);
    EXPECT_FALSE(save);
    EXPECT_FALSE(Dlg.SaveBackground);
    // A failed save leaves StripCount as it was.
    EXPECT_EQ(Dlg.StripCount, 4);
    EXPECT_EQ(Dlg.ButtonCount, 0);
    EXPECT_EQ(Dlg.Focus, 0);
    EXPECT_FALSE(Dlg.HasTitle);
    EXPECT_EQ(Dlg.X1, 140);
    EXPECT_EQ(Dlg.Y2, 200);
    DrawDialog(Dlg);
    SetDialogTitle("Save bitmap", Dlg);  // no block for the band either
    EXPECT_EQ(pc::Pc().heap().blocks_in_use(), 0u);
    const int outside[] = {Pixel(139, 150), Pixel(501, 150), Pixel(300, 82), Pixel(300, 201)};
    CloseDialog(Dlg);
    // Close paints band and body, 140..500 by 83..200, in background colour 0; pixels just outside
    // keep the random picture.
    EXPECT_TRUE(AreaIs(140, 83, 500, 200, 0));
    EXPECT_EQ(Pixel(139, 150), outside[0]);
    EXPECT_EQ(Pixel(501, 150), outside[1]);
    EXPECT_EQ(Pixel(300, 82), outside[2]);
    EXPECT_EQ(Pixel(300, 201), outside[3]);
    // Nothing was allocated, so free memory is unchanged.
    EXPECT_EQ(pc::Pc().heap().MemAvail(), size - 1);
  });
}

TEST(Dialog, StripsNeededForImageSize) {
  struct Case {
    uint32_t size;
    int16_t strips;
  };
  // 64000 / 1 is not below 64000, so it needs 2; 320000 / 5 is exactly 64000, so five strips are
  // not enough.
  const Case cases[] = {{6, 1},      {63999, 1},  {64000, 2},  {127999, 2}, {128000, 3},
                        {153606, 3}, {255999, 4}, {319999, 5}, {320000, 0}};
  for (const Case& c : cases) EXPECT_EQ(StripsFor(c.size), c.strips) << c.size;
}

TEST(Dialog, StripRowsCoverTheRectangle) {
  struct Row {
    int16_t top, bottom;
  };
  struct Case {
    int16_t x1, y1, x2, y2;
    uint32_t size;
    std::vector<Row> rows;
  };
  // The third rectangle takes 65858 bytes, so 2 strips with h = 100 / 2 = 50: 100..150 and
  // 151..200; 320326 / 5 = 64065 is too large even for five.
  const Case cases[] = {
      {0, 0, 303, 420, 63998, {{0, 420}}},
      {0, 0, 319, 399, 64006, {{0, 199}, {200, 399}}},
      {-400, 100, 900, 200, 65858, {{100, 150}, {151, 200}}},
      {0, 0, 639, 479, 153606, {{0, 159}, {160, 319}, {320, 479}}},
      {0, 0, 639, 899, 288006, {{0, 179}, {180, 359}, {360, 539}, {540, 719}, {720, 899}}},
      {0, 0, 639, 1000, 320326, {}},  // even five strips are too large: not saved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    OnScreen([&] {
      EXPECT_EQ(ImageSize32(c.x1, c.y1, c.x2, c.y2), c.size);
      // Ample free memory, so only the strip rules decide.
      pc::Pc().heap().SetFree(1000000);
      bool save = true;
      OpenDialog(c.x1, c.y1, c.x2, c.y2, save, Dlg);
      EXPECT_EQ(save, !c.rows.empty());
      if (!save) {
        EXPECT_EQ(Dlg.StripCount, 0);
        return;
      }
      ASSERT_EQ(Dlg.StripCount, static_cast<int16_t>(c.rows.size()));
      for (size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(Dlg.StripRows[i].Top, c.rows[i].top) << i;
        EXPECT_EQ(Dlg.StripRows[i].Bottom, c.rows[i].bottom) << i;
      }
      // One heap block per strip.
      EXPECT_EQ(pc::Pc().heap().blocks_in_use(), c.rows.size());
      CloseDialog(Dlg);
      EXPECT_EQ(pc::Pc().heap().blocks_in_use(), 0u);
    });
  }
}

TEST(Dialog, FrameRectIsRelativeToTheOrigin) {
  OnScreen([] {
    bool save = false;
    OpenDialog(140, 100, 500, 200, save, Dlg);
    SetColor(4);
    FrameRect(10, 20, 30, 40, Dlg);
    // The frame lands at 150..170 by 120..140 on screen; its inside stays black because no body
    // was painted.
    EXPECT_EQ(Pixel(150, 120), 4);
    EXPECT_EQ(Pixel(170, 140), 4);
    EXPECT_EQ(Pixel(160, 140), 4);
    EXPECT_EQ(Pixel(160, 130), 0);
  });
}

}  // namespace
