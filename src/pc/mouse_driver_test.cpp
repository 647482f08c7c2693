/*
 * Tests the mouse driver through its int 33h entry. It covers the show/hide counter of functions
 * 0, 1 and 2, whether the reset answers depending on the host's pointing device, and when host
 * events posted to the driver become visible to status reads (function 3). Call and the Post/Read
 * helpers build register blocks and scripted sequences. Each case builds a fresh driver, so no
 * posted event or counter value carries from one case to the next.
 */
#include "pc/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"
#include "pc/registers.h"
#include "support/scripted_host.h"

using testing_support::RunOnBareMachine;
using testing_support::ScriptedHost;

namespace {

// Returns AX after calling `function` of `mouse`.
uint16_t Call(pc::MouseDriver& mouse, uint16_t function) {
  pc::Registers r;
  r.ax = function;
  mouse.Int33(r);
  return r.ax;
}

// The expected values are traced from a reset to -1: a show adds one but stops at 0, a hide
// subtracts one, and the pointer is visible only at 0, so after two hides it takes two shows to
// appear again.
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
  // A poll that does nothing, since this test posts no events.
  pc::MouseDriver mouse([] {});
  for (const auto& s : steps) {
    Call(mouse, s.function);
    EXPECT_EQ(mouse.counter(), s.counter);
    EXPECT_EQ(mouse.pointer_visible(), s.visible);
  }
}

// The reset puts FFFFh in AX when the host reports a pointing device and 0 when it does not.
TEST(MouseDriverTest, ResetAnswersOnlyWhenTheHostHasAPointingDevice) {
  for (bool present : {true, false}) {
    ScriptedHost host;
    host.set_pointing_device(present);
    // Starts at 1 so that neither expected answer is met if the call never runs.
    uint16_t ax = 1;
    // The machine's own driver is reached through Pc() inside RunOnBareMachine, so the reset sees
    // this host's setting.
    RunOnBareMachine(host, [&] { ax = Call(pc::Pc().mouse(), 0); });
    EXPECT_EQ(ax, present ? 0xFFFF : 0);
  }
}

// Each step posts an event (as a host does) or reads the status (function 3)
// and checks the answer: buttons, column, row.
struct Step {
  enum { kPost, kRead } what;
  int x, y, buttons;
};
// Post takes the position first; Read takes the buttons first, in the order BX, CX, DX that a read
// checks them.
constexpr Step Post(int x, int y, int buttons) { return {Step::kPost, x, y, buttons}; }
constexpr Step Read(int buttons, int x, int y) { return {Step::kRead, x, y, buttons}; }

// Going by the cases, motion shows at the next read; a button change first needs three reads at
// its position (none if the program last read it there) and then shows for at least three reads;
// later events queue behind it in order.
TEST(MouseDriverTest, PostedEventsAreReleasedByTheRule) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"motion goes at once, the newest position wins, clamped to the screen",
       {Read(0, 320, 240), Post(10, 10, 0), Post(20, 30, 0), Read(0, 20, 30), Post(900, -5, 0),
        Read(0, 639, 0)}},
      {"a click quicker than the reads is seen for three reads, then the release",
       {Read(0, 320, 240), Post(30, 40, 1), Post(30, 40, 0), Read(0, 30, 40), Read(0, 30, 40),
        Read(0, 30, 40), Read(1, 30, 40), Read(1, 30, 40), Read(1, 30, 40), Read(0, 30, 40)}},
      {"a press is read where it happened before the motion after it",
       {Post(30, 40, 1), Post(200, 100, 1), Read(0, 30, 40), Read(0, 30, 40), Read(0, 30, 40),
        Read(1, 30, 40), Read(1, 30, 40), Read(1, 30, 40), Read(1, 200, 100)}},
      {"a release posted with the last motion: that motion is read, held, then the release",
       {Post(5, 5, 1), Read(0, 5, 5), Read(0, 5, 5), Read(0, 5, 5), Read(1, 5, 5), Read(1, 5, 5),
        Read(1, 5, 5), Post(6, 6, 1), Post(9, 8, 1), Post(9, 8, 0), Read(1, 9, 8), Read(1, 9, 8),
        Read(1, 9, 8), Read(0, 9, 8)}},
      {"a change where the program last read the pointer goes at once",
       {Post(7, 7, 0), Read(0, 7, 7), Post(7, 7, 4), Read(4, 7, 7), Read(4, 7, 7), Read(4, 7, 7),
        Post(7, 7, 0), Read(0, 7, 7)}},
      {"events posted while a change is held wait behind it, in order",
       {Post(5, 5, 0), Read(0, 5, 5), Post(5, 5, 2), Read(2, 5, 5), Post(6, 6, 3), Read(2, 5, 5),
        Post(7, 7, 1), Read(2, 5, 5), Read(2, 6, 6), Read(2, 6, 6), Read(2, 6, 6), Read(3, 6, 6),
        Read(3, 6, 6), Read(3, 6, 6), Read(3, 7, 7), Read(3, 7, 7), Read(3, 7, 7), Read(1, 7, 7)}},
      {"a change posted after three reads goes at once",
       {Post(1, 2, 0), Read(0, 1, 2), Post(1, 2, 1), Read(1, 1, 2), Read(1, 1, 2), Read(1, 1, 2),
        Post(1, 2, 0), Read(0, 1, 2), Post(3, 4, 0), Read(0, 1, 2), Read(0, 1, 2), Read(0, 3, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The driver alone: each poll takes what the rule lets go, as the machine's does.
    pc::MouseDriver mouse([&mouse] { mouse.TakePosted(); });
    // Counts reads only, so a failure names the read, not the step.
    int n = 0;
    for (const Step& s : c.steps) {
      if (s.what == Step::kPost) {
        mouse.Post(s.x, s.y, static_cast<uint8_t>(s.buttons));
        continue;
      }
      pc::Registers r;
      // Function 3 answers with the buttons in BX, the column in CX and the row in DX.
      r.ax = 3;
      mouse.Int33(r);
      ++n;
      EXPECT_EQ(r.bx, s.buttons) << "read " << n;
      EXPECT_EQ(r.cx, s.x) << "read " << n;
      EXPECT_EQ(r.dx, s.y) << "read " << n;
    }
  }
}

}  // namespace
