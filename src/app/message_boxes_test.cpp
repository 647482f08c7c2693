#include "app/message_boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialog/dialog.h"
#include "dialog/dialog_testing.h"
#include "mouse/mouse.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

using namespace dialog_testing;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

struct BoxCase {
  const char* name;
  void (*show)();
  std::string message;
  int message_x;
  std::function<void(ScriptedHost&)> ignored;  // input that must not close the box
  std::function<void(ScriptedHost&)> close;
};

// Each box over a random picture with an XOR selection frame partly under it:
// body and texts sit where they should, only "Ok" closes it, and on return the
// screen is back and XOR mode with colour 15 is current.
TEST(MessageBoxes, DrawCloseAndHandBackXorMode) {
  const BoxCase cases[] = {
      {"size error closed by Enter", ShowSizeError, "Image is too large", 248,
       [](ScriptedHost& h) { h.Key(27).Key(9).Click(200, 190).Move(320, 190).Buttons(2); },
       [](ScriptedHost& h) { h.Buttons(0).Key(13); }},
      {"write error closed by a click", ShowWriteError, "I/O write error", 260,
       [](ScriptedHost& h) { h.Key(27).Click(299, 192).Click(341, 192); },
       [](ScriptedHost& h) { h.Click(340, 200); }},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool checked_open = false, still_open = false;
    ScriptedHost host;
    host.Idle(1).Call([&](pc::Machine&) {
      EXPECT_TRUE(TextDrawnAt(300, 141, "Error", 10));
      EXPECT_TRUE(TextDrawnAt(c.message_x, 169, c.message, 15));
      EXPECT_TRUE(TextDrawnAt(313, 189, "Ok", 4));
      EXPECT_EQ(Pixel(190, 150), 1);  // frame
      EXPECT_EQ(Pixel(192, 151), 1);  // the body, drawn after the title, covers its band's edge
      EXPECT_EQ(Pixel(299, 184), 0);  // default mark around (300,185)-(340,200)
      EXPECT_EQ(Pixel(341, 201), 0);
      EXPECT_EQ(Pixel(210, 167), 7);  // label box, not framed
      EXPECT_EQ(GetWriteMode(), CopyPut);
      checked_open = true;
    });
    c.ignored(host);
    host.KeysRead().MouseRead().Call(
        [&](pc::Machine&) { still_open = TextDrawnAt(313, 189, "Ok", 4); });
    c.close(host);
    int code = RunOnMachine(host, [&] {
      InitGraphics(VGA, VGAHi);
      RandomPicture(11);
      MouseShow();
      const Planes picture = ScreenPlanes();
      SetWriteMode(XORPut);
      SetColor(15);
      Rectangle(100, 120, 300, 400);
      const Planes with_frame = ScreenPlanes();
      SetColor(3);
      c.show();
      EXPECT_TRUE(ScreenPlanes() == with_frame);
      EXPECT_EQ(GetWriteMode(), XORPut);
      EXPECT_EQ(GetColor(), 15);
      EXPECT_EQ(pc::Pc().heap().blocks_in_use(), 0u);
      EXPECT_EQ(pc::Pc().mouse().counter(), 0);
      Rectangle(100, 120, 300, 400);  // the selection loop's erasing rectangle
      EXPECT_TRUE(ScreenPlanes() == picture);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(checked_open);
    EXPECT_TRUE(still_open);
  }
}

}  // namespace
