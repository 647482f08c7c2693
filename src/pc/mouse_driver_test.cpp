#include "pc/mouse_driver.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/registers.h"
#include "support/scripted_host.h"

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

namespace {

uint16_t Call(uint16_t function) {
  pc::Registers r;
  r.ax = function;
  pc::Intr(0x33, r);
  return r.ax;
}

TEST(MouseDriverTest, VisibilityCounter) {
  // Each step: the function called, then the counter and visibility after it.
  struct Step {
    uint16_t function;
    int counter;
    bool visible;
  } steps[] = {
      {0, -1, false},  // reset hides
      {1, 0, true},    // show
      {1, 0, true},    // a second show never goes above the top
      {2, -1, false},  // so one hide hides again
      {2, -2, false}, {1, -1, false}, {1, 0, true}, {0, -1, false},  // reset while shown
  };
  ScriptedHost host;
  RunOnMachine(host, [&] {
    for (const auto& s : steps) {
      Call(s.function);
      EXPECT_EQ(pc::Pc().mouse().counter(), s.counter);
      EXPECT_EQ(pc::Pc().mouse().pointer_visible(), s.visible);
    }
  });
}

TEST(MouseDriverTest, ResetAnswersOnlyWhenADeviceExists) {
  for (bool present : {true, false}) {
    ScriptedHost host;
    host.set_pointing_device(present);
    uint16_t ax = 1;
    RunOnMachine(host, [&] { ax = Call(0); });
    EXPECT_EQ(ax, present ? 0xFFFF : 0);
  }
}

TEST(MouseDriverTest, StatusSamplesTheHostAtEachCall) {
  ScriptedHost host;
  host.Move(100, 200).Buttons(1).Move(900, -5).Buttons(6);
  RunOnMachine(host, [&] {
    struct Want {
      uint16_t bx, cx, dx;
    } wants[] = {{0, 100, 200}, {1, 100, 200}, {1, 639, 0}, {6, 639, 0}};
    for (const auto& w : wants) {
      pc::Registers r;
      r.ax = 3;
      pc::Intr(0x33, r);
      EXPECT_EQ(r.bx, w.bx);
      EXPECT_EQ(r.cx, w.cx);
      EXPECT_EQ(r.dx, w.dx);
    }
  });
}

}  // namespace
