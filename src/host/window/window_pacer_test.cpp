#include "host/window/window_pacer.h"

#include <gtest/gtest.h>

namespace {

using host::WindowPacer;
using Needs = WindowPacer::Needs;

// A pacer on a clock that moves only when the test moves it, 16 ms frames.
class WindowPacerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(true); }
  void Start(bool wakeable) { pacer_.Start(16, wakeable); }

  // Polls with nothing new until the pacer takes the program for quiet.
  void Quieten() {
    while (!pacer_.quiet()) pacer_.Polled(false);
  }

  uint64_t now_ = 1000;
  WindowPacer pacer_{[this] { return now_; }};
};

TEST_F(WindowPacerTest, QuietAfterFourPollsWithNothingNew) {
  for (int i = 0; i < 3; ++i) {
    pacer_.Polled(false);
    EXPECT_FALSE(pacer_.quiet()) << i;
  }
  pacer_.Polled(false);
  EXPECT_TRUE(pacer_.quiet());
  pacer_.Polled(true);
  EXPECT_FALSE(pacer_.quiet());
  Quieten();
  pacer_.Woke();
  EXPECT_FALSE(pacer_.quiet());
}

// Events are fetched at every poll before the first frame and while the
// program is quiet, and every 16th poll while it works.
TEST_F(WindowPacerTest, FetchesEventsNowAndThenWhileTheProgramWorks) {
  EXPECT_TRUE(pacer_.PumpDue(false));
  int pumped = 0;
  for (int i = 0; i < 64; ++i) {
    pacer_.Polled(true);
    pumped += pacer_.PumpDue(true);
  }
  EXPECT_EQ(pumped, 4);
  Quieten();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(pacer_.PumpDue(true)) << i;
}

TEST_F(WindowPacerTest, ShowsAtMostOneFrameASlotAndSleepsUntilTheNext) {
  Quieten();
  WindowPacer::Step s = pacer_.Next({.dirty = true});
  EXPECT_TRUE(s.present);
  EXPECT_FALSE(s.wait) << "the poll that shows returns at once";
  now_ += 5;
  s = pacer_.Next({.dirty = true});
  EXPECT_FALSE(s.present);
  ASSERT_TRUE(s.wait);
  EXPECT_EQ(s.wait_ms, 11);
  now_ += 11;
  EXPECT_TRUE(pacer_.Next({.dirty = true}).present);
}

TEST_F(WindowPacerTest, TitleAtMostEveryTenthOfASecond) {
  Quieten();
  EXPECT_TRUE(pacer_.Next({.title_due = true}).title);
  now_ += 30;
  WindowPacer::Step s = pacer_.Next({.title_due = true});
  EXPECT_FALSE(s.title);
  EXPECT_EQ(s.wait_ms, 70);
  now_ += 70;
  EXPECT_TRUE(pacer_.Next({.title_due = true}).title);
  // A frame and a title both due: the sleep ends at the sooner one.
  now_ += 10;
  pacer_.Presented();
  s = pacer_.Next({.dirty = true, .title_due = true});
  EXPECT_EQ(s.wait_ms, 16);
}

TEST_F(WindowPacerTest, NothingToDoSleepsUntilAnEvent) {
  Quieten();
  WindowPacer::Step s = pacer_.Next({});
  ASSERT_TRUE(s.wait);
  EXPECT_EQ(s.wait_ms, -1);
  EXPECT_EQ(pacer_.sleeps(), 1);
  // Without a wake-up, Ctrl+C is seen within 50 ms.
  Start(false);
  Quieten();
  EXPECT_EQ(pacer_.Next({}).wait_ms, 50);
  now_ += 10;
  pacer_.Presented();
  EXPECT_EQ(pacer_.Next({.dirty = true}).wait_ms, 16);
}

// The program asks whether a key waits by polling first: a window that slept
// in that poll would keep the key from it until some other event came. A
// device that waits on the outside world (a write to a slow reader) does its
// own waiting, and its polls must come back for it to look again.
TEST_F(WindowPacerTest, NeverSleepsWhileInputWaitsOrADeviceWaits) {
  Quieten();
  for (int i = 0; i < 200; ++i) {
    pacer_.Polled(false);
    EXPECT_FALSE(pacer_.Next({.input_waits = true}).wait) << i;
    EXPECT_FALSE(pacer_.Next({.may_wait = false}).wait) << i;
    EXPECT_FALSE(pacer_.Next({.dirty = true, .may_wait = false}).wait) << i;
  }
  EXPECT_EQ(pacer_.sleeps(), 0);
}

// Input that the program leaves waiting for long (a key during a drag) is not
// wanted now: the window rests 10 ms at a time rather than spin.
TEST_F(WindowPacerTest, InputLeftWaitingGetsShortRests) {
  for (int i = 0; i < 256; ++i) pacer_.Polled(false);
  WindowPacer::Step s = pacer_.Next({.input_waits = true});
  ASSERT_TRUE(s.wait);
  EXPECT_EQ(s.wait_ms, 10);
  now_ += 10;
  pacer_.Presented();
  EXPECT_EQ(pacer_.Next({.dirty = true, .input_waits = true}).wait_ms, 10);
}

// Something the window does by itself (the saved notice ends) cuts the sleep short.
TEST_F(WindowPacerTest, SomethingDueByItselfEndsTheSleep) {
  Quieten();
  Needs n;
  n.wake_ms = 1234;
  const WindowPacer::Step step = pacer_.Next(n);
  EXPECT_TRUE(step.wait);
  EXPECT_EQ(step.wait_ms, 1234);
  n.wake_ms = -1;
  EXPECT_EQ(pacer_.Next(n).wait_ms, -1);
}

}  // namespace
