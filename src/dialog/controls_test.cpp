/*
 * Pixel-level tests of buttons, labels and fields on the scripted VGA screen: each test runs in
 * OnScreen, opens the shared Dlg and checks colours with Pixel, drawn text with TextDrawnAt,
 * record members directly and the heap through SetFree, blocks_in_use and MemAvail.
 */
#include "dialog/controls.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog.h"
#include "dialog/dialog_testing.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

using namespace dialog_testing;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

// Opens and paints Dlg on the "Save bitmap" rectangle without saving.
void OpenSaveBox() {
  // Without save nothing is allocated, so CloseDialog only repaints.
  bool save = false;
  OpenDialog(140, 100, 500, 200, save, Dlg);
  DrawDialog(Dlg);
}

TEST(Controls, ButtonBevelCaptionAndDefaultMark) {
  OnScreen([] {
    OpenSaveBox();
    AddButton(114, 60, 175, 76, "Ok", 1, Dlg);
    AddButton(185, 60, 246, 76, "Cancel", 2, Dlg);
    EXPECT_EQ(Dlg.ButtonCount, 2);
    EXPECT_EQ(Dlg.ButtonValue[1], 2);
    EXPECT_EQ(Dlg.Buttons[0].X1, 114);  // stored relative
    struct Px {
      int x, y, color;
    };
    // Ok is at 254..315 by 160..176 on screen: black outline, two white rows on the left and top,
    // two dark grey on the bottom and right, grey inside, and no mark yet at x 253.
    const Px bevel[] = {
        {254, 160, 0},  {315, 176, 0},  {254, 168, 0},  {290, 176, 0},   // black outline
        {255, 168, 15}, {256, 168, 15}, {290, 161, 15}, {290, 162, 15},  // light left, top
        {290, 175, 8},  {290, 174, 8},  {314, 168, 8},  {313, 168, 8},   // dark bottom, right
        {255, 175, 8},  {314, 161, 8},  {256, 174, 8},  {313, 162, 8},   // corners go dark
        {257, 163, 7},  {312, 173, 7},                                   // inside not filled
        {253, 168, 7},                                                   // no mark yet
    };
    for (const Px& p : bevel) EXPECT_EQ(Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
    EXPECT_TRUE(TextDrawnAt(277, 165, "Ok", 4));
    EXPECT_TRUE(TextDrawnAt(332, 165, "Cancel", 4));

    SetDefaultButton(1, Dlg);
    EXPECT_EQ(Dlg.Focus, 1);
    // The default mark sits one pixel outside the button, 253..316 by 159..177; x 252 and 324 stay
    // grey.
    const Px mark[] = {{253, 159, 0}, {316, 177, 0}, {253, 168, 0}, {316, 168, 0},
                       {290, 159, 0}, {290, 177, 0}, {252, 168, 7}, {324, 168, 7}};
    for (const Px& p : mark) EXPECT_EQ(Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
  });
}

TEST(Controls, DefaultButtonIsTheFirstWithTheValue) {
  OnScreen([] {
    OpenSaveBox();
    AddButton(10, 10, 50, 30, "A", 5, Dlg);
    AddButton(60, 10, 100, 30, "B", 5, Dlg);
    const Planes before = ScreenPlanes();
    SetDefaultButton(9, Dlg);  // no such value: nothing happens
    EXPECT_EQ(Dlg.Focus, 0);
    EXPECT_TRUE(ScreenPlanes() == before);
    // Only the first button with value 5 gets the mark at x 149; x 199, just left of the second
    // button, stays grey.
    SetDefaultButton(5, Dlg);
    EXPECT_EQ(Dlg.Focus, 1);
    EXPECT_EQ(Pixel(149, 120), 0);
    EXPECT_EQ(Pixel(199, 120), 7);
  });
}

TEST(Controls, ButtonsBeyondTwentyAreNotRecorded) {
  OnScreen([] {
    OpenSaveBox();
    // 22 adds: the last two are dropped, so value 19 stays in the 20th slot.
    for (int i = 0; i < 22; ++i) AddButton(10, 10, 50, 30, "X", static_cast<int16_t>(i), Dlg);
    EXPECT_EQ(Dlg.ButtonCount, 20);
    EXPECT_EQ(Dlg.ButtonValue[19], 19);
  });
}

TEST(Controls, LabelAlignmentFittingAndFrame) {
  struct Case {
    int16_t ox, oy, x1, y1, x2, y2;
    std::string text;
    uint8_t align;
    bool framed;
    int text_x, text_y;
    std::string drawn;
  };
  const std::string a80(80, 'a');
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  // Worked cases: left align puts text at 140 + 20 + 3 = 163 and row 100 + (15 + 26 - 8) / 2 =
  // 116; 30 characters in a 100-pixel box keep 11, since 11 * 8 + 6 = 94 fits and 12 * 8 + 6 = 102
  // does not; the last case fits 80 characters in 699 pixels and centres at (-30 + 669 - 640) / 2,
  // which truncates to 0.
  const Case cases[] = {
      {140, 100, 20, 15, 140, 26, "Filename:", 1, false, 163, 116, "Filename:"},
      {140, 100, 20, 15, 140, 26, "Filename:", 3, true, 205, 116, "Filename:"},
      {190, 150, 20, 17, 240, 29, "Image is too large", 2, false, 248, 169, "Image is too large"},
      {190, 150, 20, 17, 240, 29, "I/O write error", 2, false, 260, 169, "I/O write error"},
      {140, 100, 10, 40, 110, 60, thirty, 1, true, 153, 146, thirty.substr(0, 11)},
      {140, 100, 10, 40, 12, 60, "Wide", 1, false, 153, 146, "W"},   // one character kept
      {0, 100, -30, 40, 669, 60, a80 + "Z", 2, false, 0, 146, a80},  // cut to 80 first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OnScreen([&] {
      bool save = false;
      OpenDialog(c.ox, c.oy, c.ox + 300, c.oy + 100, save, Dlg);
      const int L = c.ox + c.x1, T = c.oy + c.y1, R = c.ox + c.x2, B = c.oy + c.y2;
      AddLabel(c.x1, c.y1, c.x2, c.y2, 1, c.text, c.align, c.framed, Dlg);
      EXPECT_TRUE(TextDrawnAt(c.text_x, c.text_y, c.drawn, 1));
      // Frame pixels are checked only when the box lies inside the screen.
      if (L > 0 && R < 639) {
        EXPECT_EQ(Pixel(L, T), c.framed ? 0 : 7);
        EXPECT_EQ(Pixel(R, B), c.framed ? 0 : 7);
        EXPECT_EQ(Pixel(L - 1, T), 0);  // nothing outside the box
      }
    });
  }
}

TEST(Controls, AllocFieldsNeedsTheWholeBlockFree) {
  struct Case {
    uint32_t free;
    bool ok;
  };
  // 9100 bytes is 100 fields of 91 bytes; one byte less must fail.
  const Case cases[] = {{9099, false}, {9100, true}};
  for (const Case& c : cases) {
    OnScreen([&] {
      OpenSaveBox();
      TInputField* stale = Dlg.Fields;
      pc::Pc().heap().SetFree(c.free);
      EXPECT_EQ(AllocFields(3, Dlg), c.ok);
      // FieldCount is 0 on failure because OpenDialog cleared it.
      EXPECT_EQ(Dlg.FieldCount, c.ok ? 3 : 0);
      EXPECT_EQ(pc::Pc().heap().blocks_in_use(), c.ok ? 1u : 0u);
      if (!c.ok) {
        EXPECT_EQ(Dlg.Fields, stale);
      }
      CloseDialog(Dlg);  // releases the 9100-byte block
      EXPECT_EQ(pc::Pc().heap().blocks_in_use(), 0u);
      // Free memory returns exactly to the amount set.
      EXPECT_EQ(pc::Pc().heap().MemAvail(), c.free);
    });
  }
}

TEST(Controls, DrawFieldsCutsTextToMaxLen) {
  OnScreen([] {
    OpenSaveBox();
    ASSERT_TRUE(AllocFields(2, Dlg));
    TInputField& f = Dlg.Fields[0];
    // Field f lands at 160..480 by 130..146 with its text at (163, 134); g's text comes out at
    // (163, 164).
    f.X1 = 20, f.Y1 = 30, f.X2 = 340, f.Y2 = 46, f.MaxLen = 5, f.Color = 4;
    f.Text.assign("abcdefgh");
    TInputField& g = Dlg.Fields[1];
    g.X1 = 20, g.Y1 = 60, g.X2 = 100, g.Y2 = 76, g.MaxLen = 39, g.Color = 0;
    g.Text.assign("xy");
    DrawFields(Dlg);
    EXPECT_EQ(f.Text.str(), "abcde");
    EXPECT_EQ(g.Text.str(), "xy");
    EXPECT_TRUE(TextDrawnAt(163, 134, "abcde", 4));
    EXPECT_TRUE(TextDrawnAt(163, 164, "xy", 0));
    EXPECT_EQ(Pixel(160, 130), 0);  // black frame
    EXPECT_EQ(Pixel(480, 146), 0);
    EXPECT_EQ(Pixel(161, 131), 15);  // white inside
    EXPECT_EQ(Pixel(479, 145), 15);
    CloseDialog(Dlg);
  });
}

TEST(Controls, DrawFieldsWithoutFieldsLeavesWhiteFill) {
  OnScreen([] {
    OpenSaveBox();
    // A red fill is set first: DrawFields still switches the fill to white with no fields while
    // drawing nothing, which the later Bar shows.
    SetFillStyle(SolidFill, 4);
    const Planes before = ScreenPlanes();
    DrawFields(Dlg);
    EXPECT_TRUE(ScreenPlanes() == before);
    Bar(0, 0, 3, 3);
    EXPECT_EQ(Pixel(1, 1), 15);
  });
}

}  // namespace
