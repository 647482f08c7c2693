/*
 * Drives RunDialog on a scripted emulated PC. Each case builds a dialog, usually the Save bitmap
 * box with a chosen starting text, feeds it keys and mouse events, then checks the returned button
 * value, the field's final text and sometimes screen pixels. A script that runs out while the
 * dialog still waits counts as no return, which shows that the input never picked a button.
 */
#include "dialog/run_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/save_box.h"
#include "dialog/controls.h"
#include "dialog/dialog.h"
#include "dialog/dialog_testing.h"
#include "mouse/mouse.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

using namespace dialog_testing;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;
using testing_support::ScriptSpent;

using Script = std::function<void(ScriptedHost&)>;

// What one scripted run left behind: whether RunDialog returned, its value, field 1's text and the
// pointer counter at return.
struct Outcome {
  bool returned = false;
  int16_t value = 0;
  std::string text;
  int pointer_counter = 0;
};

// Builds a dialog on Dlg with `build`, then runs it against `script`.
Outcome RunScripted(const std::function<void()>& build, const Script& script) {
  ScriptedHost host;
  host.set_grace_polls(2000);
  script(host);
  Outcome out;
  // When the script ends first, ScriptSpent is caught below and returned stays false.
  try {
    RunOnMachine(host, [&] {
      InitGraphics(VGA, VGAHi);
      MouseShow();
      build();
      out.value = RunDialog(Dlg);
      out.returned = true;
      out.pointer_counter = pc::Pc().mouse().counter();
      if (Dlg.FieldCount > 0) out.text = Dlg.Fields[0].Text.str();
      CloseDialog(Dlg);
    });
  } catch (const ScriptSpent&) {
    // The dialog was still waiting; its machine and field block are gone.
  }
  return out;
}

// The "Save bitmap" box (app/save_box.h): field (160,130)-(480,146), "Ok"
// (254,160)-(315,176) with value 1, "Cancel" (325,160)-(386,176) with value 2;
// the field starts with `text` and takes up to `max_len` characters.
std::function<void()> SaveBox(const std::string& text, uint8_t max_len = kSaveNameMaxLen,
                              bool with_default = true) {
  return [=] {
    ASSERT_TRUE(OpenSaveBox(Dlg));
    TInputField& f = Dlg.Fields[0];
    f.MaxLen = max_len;
    f.Text.assign(text);
    DrawFields(Dlg);
    // Focus 0 leaves the box without a default button, so Enter presses nothing.
    if (!with_default) Dlg.Focus = 0;
  };
}

struct EditCase {
  const char* name;
  std::string start;
  Script script;
  int16_t value;
  std::string text;
};

TEST(RunDialog, EditingAndButtons) {
  const EditCase cases[] = {
      {"tab in, out, in again", "",
       [](ScriptedHost& h) {
         // With one field, Tab leaves it and wraps the counter to no field, so the "c" typed then
         // is dropped. The next Tab enters the field again, and "d" lands after "ab".
         h.Key(pc::kKeyTab)
             .Keys("ab")
             .Key(pc::kKeyTab)
             .KeysRead()
             .Keys("c")
             .Key(pc::kKeyTab)
             .Keys("d")
             .Key(pc::kKeyEnter)
             .Key(pc::kKeyEnter);
       },
       1, "abd"},
      {"tab after a click goes straight back in", "",
       [](ScriptedHost& h) {
         // The click starts editing without moving the Tab counter, so Tab goes from 0 straight to
         // field 1 and "c" is typed into the field.
         h.Click(200, 138)
             .MouseRead()
             .Keys("ab")
             .Key(pc::kKeyTab)
             .KeysRead()
             .Keys("c")
             .Key(pc::kKeyEnter)
             .Key(pc::kKeyEnter);
       },
       1, "abc"},
      {"enter while editing only ends the editing", "ab",
       [](ScriptedHost& h) { h.Key(pc::kKeyTab).Key(pc::kKeyEnter).Keys("x").Key(pc::kKeyEnter); },
       1, "ab"},
      {"esc and the right button do nothing", "",
       [](ScriptedHost& h) {
         // Right (2) and both buttons (3) are not a left press. Esc is dropped outside the field
         // and changes nothing inside it, so the later "a" still goes in.
         h.Key(pc::kKeyEsc).Move(280, 168).Buttons(2).Buttons(3).Buttons(0).MouseRead();
         h.Key(pc::kKeyTab)
             .Key(pc::kKeyEsc)
             .Move(280, 168)
             .Buttons(2)
             .Buttons(3)
             .Buttons(0)
             .MouseRead();
         h.Keys("a").Key(pc::kKeyEnter).Key(pc::kKeyEnter);
       },
       1, "a"},
      {"backspace at 1", "abc",
       [](ScriptedHost& h) {
         // Three Lefts move the caret to position 1, where Backspace does nothing.
         h.Key(pc::kKeyTab).Extended(pc::kScanLeft).Extended(pc::kScanLeft).Extended(pc::kScanLeft);
         h.Key(pc::kKeyBackspace).Key(pc::kKeyEnter).Key(pc::kKeyEnter);
       },
       1, "abc"},
      {"del at the end", "abc",
       [](ScriptedHost& h) {
         // Del at insert_pos size()+1 has no character to remove.
         h.Key(pc::kKeyTab).Extended(pc::kScanDel).Key(pc::kKeyEnter).Key(pc::kKeyEnter);
       },
       1, "abc"},
      {"left at 1", "abc",
       [](ScriptedHost& h) {
         h.Key(pc::kKeyTab);
         // The fourth Left is stopped at position 1.
         for (int i = 0; i < 4; ++i) h.Extended(pc::kScanLeft);
         h.Keys("x").Key(pc::kKeyEnter).Key(pc::kKeyEnter);
       },
       1, "xabc"},
      {"right at the end", "abc",
       [](ScriptedHost& h) {
         // The second Right is stopped after the last character.
         h.Key(pc::kKeyTab)
             .Extended(pc::kScanLeft)
             .Extended(pc::kScanRight)
             .Extended(pc::kScanRight);
         h.Keys("x").Key(pc::kKeyEnter).Key(pc::kKeyEnter);
       },
       1, "abcx"},
      {"backspace and del inside", "abcde",
       [](ScriptedHost& h) {
         // Two Lefts put the caret before "d"; Backspace removes "c", and Del then removes "d".
         h.Key(pc::kKeyTab).Extended(pc::kScanLeft).Extended(pc::kScanLeft).Key(pc::kKeyBackspace);
         h.Extended(pc::kScanDel).Key(pc::kKeyEnter).Key(pc::kKeyEnter);
       },
       1, "abe"},
      {"other keys change nothing", "ab",
       [](ScriptedHost& h) {
         // The Up scan code and the control bytes 1 and 31 match no editing branch.
         h.Key(pc::kKeyTab)
             .Extended(pc::kScanUp)
             .Key(1)
             .Key(31)
             .Keys("y")
             .Key(pc::kKeyEnter)
             .Key(pc::kKeyEnter);
       },
       1, "aby"},
      {"typing at MaxLen", std::string(39, 'a'),
       [](ScriptedHost& h) {
         // The 39 starting characters fill the field, so neither "b" at the end nor "c" inside is
         // taken.
         h.Key(pc::kKeyTab)
             .Keys("b")
             .Extended(pc::kScanLeft)
             .Keys("c")
             .Key(pc::kKeyEnter)
             .Key(pc::kKeyEnter);
       },
       1, std::string(39, 'a')},
      {"press on the background slid onto a button", "",
       [](ScriptedHost& h) { h.Move(150, 110).Buttons(1).Move(254, 160).MouseRead().Buttons(0); },
       1, ""},
      {"press on a button while editing", "ab",
       [](ScriptedHost& h) {
         // Pressing at Cancel's corner ends the editing outside the field. The still-held button
         // then picks Cancel, and "abx" stays in the field.
         h.Key(pc::kKeyTab).Keys("x").KeysRead().Move(386, 176).Buttons(1).MouseRead().Buttons(0);
       },
       2, "abx"},
      {"cancel by click", "ab", [](ScriptedHost& h) { h.Click(330, 170); }, 2, "ab"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out = RunScripted(SaveBox(c.start), c.script);
    EXPECT_TRUE(out.returned);
    EXPECT_EQ(out.value, c.value);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.pointer_counter, 0);  // pointer visible on return
  }
}

TEST(RunDialog, NeverReturnsWithoutAButtonPress) {
  struct Case {
    const char* name;
    bool with_default;
    Script script;
  };
  // Each script runs out with the dialog still waiting: Enter with no default, presses on the
  // background, between Ok and Cancel and one column left of Ok, and a left-and-right press.
  const Case cases[] = {
      {"enter with Focus 0", false,
       [](ScriptedHost& h) { h.Key(pc::kKeyEnter).Key(pc::kKeyEnter); }},
      {"esc, tab and clicks beside the buttons", true,
       [](ScriptedHost& h) { h.Key(pc::kKeyEsc).Click(150, 110).Click(320, 176).Click(253, 168); }},
      {"left and right together on a button", true,
       [](ScriptedHost& h) { h.Move(280, 168).Buttons(3).Buttons(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out = RunScripted(SaveBox("", 39, c.with_default), c.script);
    EXPECT_FALSE(out.returned);
  }
}

TEST(RunDialog, OverlappingButtonsAndNoFields) {
  struct Case {
    const char* name;
    Script script;
    int16_t value;
  };
  // Buttons 1 (10,10)-(100,40) and 2 (50,20)-(150,50) at origin (100,100).
  const Case cases[] = {
      {"overlap: the higher index wins", [](ScriptedHost& h) { h.Click(170, 130); }, 2},
      {"only the first", [](ScriptedHost& h) { h.Click(120, 112); }, 1},
      {"tab does nothing, enter presses the default",
       [](ScriptedHost& h) { h.Key(pc::kKeyTab).Key(pc::kKeyEnter); }, 1},
  };
  // (170,130) is (70,30) from the origin, inside both buttons, so button 2 wins; (120,112) is
  // (20,12), inside button 1 only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome out = RunScripted(
        [] {
          bool save = true;
          OpenDialog(100, 100, 300, 200, save, Dlg);
          DrawDialog(Dlg);
          AddButton(10, 10, 100, 40, "A", 1, Dlg);
          AddButton(50, 20, 150, 50, "B", 2, Dlg);
          // With no fields, Tab finds nothing to enter, so the Enter after it presses this
          // default.
          SetDefaultButton(1, Dlg);
        },
        c.script);
    EXPECT_TRUE(out.returned);
    EXPECT_EQ(out.value, c.value);
  }
}

TEST(RunDialog, PressedButtonLooksFlat) {
  ScriptedHost host;
  host.Click(280, 168);
  RunOnMachine(host, [] {
    InitGraphics(VGA, VGAHi);
    SaveBox("")();
    EXPECT_EQ(RunDialog(Dlg), 1);
    // Bevel rings covered in grey; outline, caption and default mark stay.
    EXPECT_TRUE(AreaIs(255, 161, 314, 161, 7));
    // Ring 1 spans columns 255 to 314, and ring 2 ends at row 176 - 2 = 174; the outline row 160
    // and column 253 outside it stay black.
    EXPECT_TRUE(AreaIs(256, 174, 313, 174, 7));
    EXPECT_TRUE(AreaIs(314, 161, 314, 175, 7));
    EXPECT_TRUE(AreaIs(254, 160, 315, 160, 0));
    EXPECT_TRUE(AreaIs(253, 159, 253, 177, 0));
    EXPECT_TRUE(TextDrawnAt(277, 165, "Ok", 4));
  });
}

// Field (160,130)-(480,146) holding "abcde": text rows 134-141, caret after the
// text at columns 202-203, rows 132-144; a marker pixel at (470,138) shows
// whole-interior fills, markers on row 131 the 11-pixel strip (193-203).
struct RepaintCase {
  const char* name;
  Script keys;
  std::string text;
  bool interior_filled;
  std::vector<std::array<int, 3>> pixels;  // x, y, colour after the edit
};

TEST(RunDialog, FieldRepaints) {
  // After Backspace on "abcde", TextWidth("abcd") is 32, so the strip runs from 160+32+1 = 193 to
  // 160+32+11 = 203, leaving the markers at 192 and 204. Typing "x" at the end erases the caret at
  // 160+2+40 = 202 and draws the new one at 210.
  const RepaintCase cases[] = {
      {"backspace at the end fills the strip only",
       [](ScriptedHost& h) { h.Key(pc::kKeyBackspace); },
       "abcd",
       false,
       {{193, 131, 15}, {203, 131, 15}, {204, 131, 4}, {192, 131, 4}}},
      {"backspace inside fills the interior",
       [](ScriptedHost& h) { h.Extended(pc::kScanLeft).Key(pc::kKeyBackspace); },
       "abce",
       true,
       {}},
      {"typing inside fills the interior",
       [](ScriptedHost& h) { h.Extended(pc::kScanLeft).Keys("x"); },
       "abcdxe",
       true,
       {}},
      {"typing at the end erases the old caret only",
       [](ScriptedHost& h) { h.Keys("x"); },
       "abcdex",
       false,
       {{202, 133, 15}, {203, 144, 15}, {210, 132, 0}, {211, 144, 0}}},
      {"while the left button is held the old caret stays",
       [](ScriptedHost& h) {
         // The press at (300,138) is inside the field, so editing goes on, and with the button
         // held the caret at 202-203 is not erased.
         h.Move(300, 138).Buttons(1).MouseRead().Keys("x").KeysRead().MouseRead().Buttons(0);
       },
       "abcdex",
       false,
       {{202, 133, 0}, {203, 144, 0}, {210, 132, 0}}},
  };
  for (const RepaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::array<int, 4>> seen;  // x, y, expected, actual
    int marker = -1;
    Outcome out = RunScripted(SaveBox("abcde"), [&](ScriptedHost& h) {
      // After Tab, the markers are painted in colour 4 so that a later white fill shows at them.
      h.Key(pc::kKeyTab).KeysRead().Call([](pc::Machine&) {
        for (int x : {192, 193, 203, 204}) PutPixel(x, 131, 4);
        PutPixel(470, 138, 4);
      });
      c.keys(h);
      // Pixels are read after the edit keys, before the two Enters end the editing and press Ok.
      h.KeysRead().MouseRead().Call([&](pc::Machine& m) {
        marker = m.vga().Pixel(470, 138);
        for (const auto& p : c.pixels)
          seen.push_back({p[0], p[1], p[2], m.vga().Pixel(p[0], p[1])});
      });
      h.Key(pc::kKeyEnter).Key(pc::kKeyEnter);
    });
    EXPECT_TRUE(out.returned);
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(marker, c.interior_filled ? 15 : 4);
    for (const auto& s : seen) EXPECT_EQ(s[3], s[2]) << s[0] << "," << s[1];
  }
}

TEST(RunDialog, MaxLenAboveTheTextCapacityStopsAt80) {
  // MaxLen 200 is cut to the 80-byte capacity of Text.Chars, so after 79 characters only "b" fits.
  Outcome out = RunScripted(SaveBox(std::string(79, 'a'), 200), [](ScriptedHost& h) {
    h.Key(pc::kKeyTab).Keys("bcd").Key(pc::kKeyEnter).Key(pc::kKeyEnter);
  });
  EXPECT_TRUE(out.returned);
  EXPECT_EQ(out.text, std::string(79, 'a') + "b");
}

}  // namespace
