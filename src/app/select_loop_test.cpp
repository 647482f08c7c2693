/*
 * Drives SelectLoop on an emulated machine with scripted mouse and key events over a striped
 * picture. Each test queues steps on a ScriptedHost and uses Call hooks to inspect the machine
 * between polls. RunLoop then runs the loop until Esc and checks that the picture came back
 * unchanged.
 */
#include "app/select_loop.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "app/save_box.h"
#include "dialog/dialog.h"
#include "dialog/graphics_startup.h"
#include "mouse/mouse.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/clip_decoder.h"
#include "support/program_run.h"
#include "support/read_file.h"
#include "support/screen.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Clip;
using testing_support::DecodeClip;
using testing_support::ReadFileBytes;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;
namespace fs = std::filesystem;

using testing_support::Planes;
using testing_support::ScreenPlanes;

// Colour of the striped picture at (x, y); for example (250, 260) gives (250 + 520) / 7 = 110, and
// 110 mod 16 = 14.
int PictureColour(int x, int y) { return ((x + 2 * y) / 7) % 16; }

// Runs the selection loop over a striped picture; afterwards the screen must
// equal the picture plane for plane. `picture` receives the picture's planes.
void RunLoop(ScriptedHost& host, Planes* picture = nullptr) {
  host.set_grace_polls(1000);
  Planes shown;
  RunOnMachine(host, [&] {
    InitGraphics(VGA, VGAHi);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) PutPixel(x, y, PictureColour(x, y));
    shown = ScreenPlanes(pc::Pc());
    if (picture) *picture = shown;
    MouseShow();
    SelectLoop();
    // Every frame drawn must have been XORed off again, so the screen matches the picture.
    EXPECT_EQ(ScreenPlanes(pc::Pc()), shown) << "the loop left the picture changed";
    EXPECT_TRUE(pc::Pc().mouse().pointer_visible());
  });
  EXPECT_TRUE(host.script_done());
}

// Returns whether pixel (x, y) shows the XOR frame over the picture.
bool Framed(pc::Machine& m, int x, int y) {
  // XOR with colour 15 flips all four colour bits, so a framed pixel is the picture colour with
  // each bit inverted.
  return m.vga().Pixel(x, y) == (PictureColour(x, y) ^ 15);
}

// A pixel just inside the dialog body's top-left corner, which is grey (7) only while the box is
// open.
bool SaveDialogShown(pc::Machine& m) { return m.vga().Pixel(145, 105) == 7; }

// Press "Cancel" of the "Save bitmap" dialog.
void Cancel(ScriptedHost& h) {
  constexpr TBoxRect c = SaveBoxOnScreen(kSaveCancel);
  h.Click((c.X1 + c.X2) / 2, (c.Y1 + c.Y2) / 2).MouseRead();
}

TEST(SelectLoopTest, ClickWithoutMovementSelectsOnePixel) {
  int dialogs = 0;
  ScriptedHost host;
  host.Move(100, 100).Buttons(1).MouseRead();
  // In XOR the corners of a rectangle keep their colour, so a one-pixel
  // rectangle leaves the screen as it was.
  Planes picture;
  bool changed = false;
  // Checked mid-drag: the one-pixel rectangle must leave every pixel unchanged.
  host.Call([&](pc::Machine& m) { changed = changed || ScreenPlanes(m) != picture; });
  // Releasing the button ends the drag, so the dialog must be up at this point.
  host.Buttons(0).MouseRead().Call([&](pc::Machine& m) { dialogs += SaveDialogShown(m); });
  Cancel(host);
  host.Call([&](pc::Machine& m) {
    dialogs += SaveDialogShown(m);
    changed = changed || ScreenPlanes(m) != picture;
  });
  host.MouseRead().Key(27);
  RunLoop(host, &picture);
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(changed);
}

TEST(SelectLoopTest, RightOrBothButtonsStartNoDrag) {
  // 2 is the right button, 3 is both and 4 is the middle; only a state of exactly 1 starts a drag.
  for (uint8_t state : {2, 3, 4}) {
    SCOPED_TRACE(static_cast<int>(state));
    Planes picture;
    bool changed = false;
    ScriptedHost host;
    host.Move(200, 200).Buttons(state).Move(260, 250).MouseRead();
    host.Call([&](pc::Machine& m) { changed = ScreenPlanes(m) != picture; });
    host.Buttons(0).MouseRead().Key(27);
    RunLoop(host, &picture);
    EXPECT_FALSE(changed);
  }
}

TEST(SelectLoopTest, DragGoesOnWhileAnyButtonIsHeld) {
  int dialogs = 0;
  ScriptedHost host;
  // Left press, then the right button is added: the drag carries on with state 3.
  host.Move(50, 60).Buttons(1).Buttons(3).Move(80, 90).MouseRead();
  host.Call([&](pc::Machine& m) {
    dialogs += SaveDialogShown(m);
    EXPECT_TRUE(Framed(m, 65, 90));
    EXPECT_TRUE(Framed(m, 50, 75));
  });
  // Only the right button is still held, so the drag goes on; moving to (70, 75) shrinks the
  // frame, and the old bottom edge at y 90 must be gone.
  host.Buttons(2).Move(70, 75).MouseRead();
  host.Call([&](pc::Machine& m) {
    dialogs += SaveDialogShown(m);
    EXPECT_TRUE(Framed(m, 60, 75));
    EXPECT_FALSE(Framed(m, 65, 90)) << "the old rectangle was erased";
  });
  host.Buttons(0).MouseRead().Call([&](pc::Machine& m) { dialogs += SaveDialogShown(m); });
  Cancel(host);
  host.Key(27);
  RunLoop(host);
  EXPECT_EQ(dialogs, 1);
}

TEST(SelectLoopTest, KeysTypedDuringAnUpLeftDragGoToTheDialog) {
  testing_support::TempDir temp;
  const std::string name = temp.File("up.clp");
  // Tab reaches the field and the name is typed; the first Enter ends editing and the second
  // presses the default Ok.
  const std::string typed = "\t" + name + "\r\r";
  ScriptedHost host;
  host.Move(300, 300).Buttons(1).Move(250, 260).MouseRead();
  host.Keys(typed).MouseRead();
  host.Call([&](pc::Machine& m) {
    // The keys wait in the buffer because the drag loop polls only the mouse.
    EXPECT_EQ(m.keyboard().size(), typed.size()) << "the loop reads no key during a drag";
    EXPECT_TRUE(Framed(m, 275, 300));
    EXPECT_TRUE(Framed(m, 250, 280));
    EXPECT_FALSE(SaveDialogShown(m));
  });
  host.Buttons(0).KeysRead().MouseRead().Key(27);
  RunLoop(host);

  Clip clip;
  ASSERT_EQ(DecodeClip(ReadFileBytes(name), &clip), "");
  // Corners (300, 300) and (250, 260) sort to 250..300 by 260..300, which gives 51 by 41 pixels.
  ASSERT_EQ(clip.width, 51);
  ASSERT_EQ(clip.height, 41);
  int wrong = 0;
  for (int y = 0; y < clip.height; ++y)
    for (int x = 0; x < clip.width; ++x) wrong += clip.At(x, y) != PictureColour(250 + x, 260 + y);
  EXPECT_EQ(wrong, 0);
}

TEST(SelectLoopTest, EscWhileIdleReturnsAtOnce) {
  ScriptedHost host;
  host.Key(27);
  RunLoop(host);
  EXPECT_LE(host.polls(), 2u);
}

TEST(SelectLoopTest, OtherKeysAreDroppedAndTheClickStillCounts) {
  int dialogs = 0;
  ScriptedHost host;
  host.Keys("ab").Extended(pc::kScanLeft).KeysRead();
  // A key and the left button together: the key first, then the drag.
  host.Move(400, 400).Call([](pc::Machine& m) {
    // The key and the left button become available together; the key is read first, and the next
    // pass starts the drag.
    m.keyboard().Push('x');
    m.mouse().Post(400, 400, 1);
  });
  host.MouseRead().Call([](pc::Machine& m) {
    EXPECT_TRUE(m.keyboard().empty());
    EXPECT_FALSE(SaveDialogShown(m)) << "still dragging";
  });
  host.Buttons(0).MouseRead().Call([&](pc::Machine& m) { dialogs += SaveDialogShown(m); });
  Cancel(host);
  host.Key(27);
  RunLoop(host);
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
