#include "mouse/mouse.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

struct InCase {
  int x, y;
  uint16_t x1, y1, x2, y2;
  bool in;
};

TEST(MouseIn, InclusiveUnsignedBounds) {
  const InCase cases[] = {
      {10, 20, 10, 20, 30, 40, true},        // top-left corner
      {30, 40, 10, 20, 30, 40, true},        // bottom-right corner
      {10, 40, 10, 20, 30, 40, true},        // bottom-left corner
      {30, 20, 10, 20, 30, 40, true},        // top-right corner
      {9, 30, 10, 20, 30, 40, false},        // just left
      {31, 30, 10, 20, 30, 40, false},       // just right
      {20, 19, 10, 20, 30, 40, false},       // just above
      {20, 41, 10, 20, 30, 40, false},       // just below
      {5, 5, 5, 5, 5, 5, true},              // one-pixel rectangle, on it
      {6, 5, 5, 5, 5, 5, false},             // one-pixel rectangle, beside it
      {5, 6, 5, 5, 5, 5, false},             // one-pixel rectangle, below it
      {20, 30, 30, 20, 10, 40, false},       // X1 > X2
      {20, 30, 10, 40, 30, 20, false},       // Y1 > Y2
      {0, 0, 0, 0, 639, 479, true},          // whole screen
      {639, 479, 0, 0, 639, 479, true},      // whole screen, far corner
      {0, 0, 1, 0, 639, 479, false},         // left of a rectangle starting at 1
      {600, 5, 500, 0, 65535, 65535, true},  // unsigned: 65535 is a large bound
  };
  for (const InCase& c : cases) {
    ScriptedHost host;
    bool in = false;
    RunOnMachine(host, [&] {
      MouseReset();
      pc::Pc().mouse().Post(c.x, c.y, 0);
      in = MouseIn(c.x1, c.y1, c.x2, c.y2);
    });
    EXPECT_EQ(in, c.in) << "pointer (" << c.x << "," << c.y << ") rect " << c.x1 << "," << c.y1
                        << "-" << c.x2 << "," << c.y2;
  }
}

TEST(MouseQueries, EachQueryIsAFreshSample) {
  ScriptedHost host;
  host.Move(100, 200).Move(300, 400).Buttons(3).Idle();
  uint16_t x = 0, y = 0;
  uint8_t buttons = 0;
  RunOnMachine(host, [&] {
    x = MouseX();  // applies Move(100, 200)
    y = MouseY();  // applies Move(300, 400)
    buttons = MouseButtons();
  });
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 400);
  EXPECT_EQ(buttons, 3);
}

// The visibility counter's rule is the driver's test (pc/mouse_driver_test.cpp);
// here each service's driver function, seen in the counter after it.
TEST(MouseVisibility, ResetShowAndHideCallTheirDriverFunctions) {
  const struct {
    const char* what;
    void (*call)();
    int counter;
  } steps[] = {
      {"reset", [] { MouseReset(); }, -1},
      {"show", MouseShow, 0},
      {"hide", MouseHide, -1},
      {"hide", MouseHide, -2},
      {"reset", [] { MouseReset(); }, -1},
  };
  ScriptedHost host;
  RunOnMachine(host, [&] {
    for (const auto& s : steps) {
      s.call();
      EXPECT_EQ(pc::Pc().mouse().counter(), s.counter) << s.what;
    }
  });
}

TEST(MouseQueries, NoDriverReadsAsNoButtonsAtOrigin) {
  ScriptedHost host;
  bool reset = true, in = true;
  uint8_t buttons = 99;
  uint16_t x = 99, y = 99;
  RunOnMachine(host, [&] {
    // A driver answers first, so the block holds a stale answer...
    MouseReset();
    pc::Pc().mouse().Post(300, 200, 0);
    MouseButtons();  // the program has seen the pointer there: a press there goes at once
    pc::Pc().mouse().Post(300, 200, 1);
    ASSERT_EQ(MouseButtons(), 1);
    // ...then the driver is gone: the interrupt leaves the block alone.
    pc::Pc().mouse().set_present(false);
    reset = MouseReset();
    buttons = MouseButtons();
    x = MouseX();
    y = MouseY();
    in = MouseIn(1, 1, 639, 479);
  });
  EXPECT_FALSE(reset);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(in);
}

}  // namespace
