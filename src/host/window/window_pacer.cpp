#include "host/window/window_pacer.h"

#include <algorithm>

namespace host {

namespace {

// Polls in a row with nothing new after which the program waits for input:
// its loops read the keyboard and the mouse every two or three polls, so by
// then it has taken whatever it was given.
constexpr int kQuietPolls = 4;
// While the program keeps changing things, the events are still fetched this often.
constexpr int kPumpEveryPolls = 16;
// Input left waiting this many polls is not wanted now (a key during a drag):
// the window rests for a moment at a time rather than spin.
constexpr int kUntakenPolls = 256;
constexpr int kUntakenRestMs = 10;
// Longest sleep when nothing can wake the window early.
constexpr int kUnwakeableWaitMs = 50;
constexpr uint64_t kTitleEveryMs = 100;

// Returns the shorter of two waits, a negative one being forever.
int Sooner(int wait, int other) { return wait < 0 ? other : std::min(wait, other); }

}  // namespace

void WindowPacer::Start(uint64_t frame_ms, bool wakeable) {
  frame_ms_ = frame_ms;
  wakeable_ = wakeable;
  quiet_polls_ = unpumped_polls_ = 0;
  next_frame_ = next_title_ = clock_();
  sleeps_ = 0;
}

bool WindowPacer::PumpDue(bool mapped) {
  if (mapped && !quiet() && ++unpumped_polls_ < kPumpEveryPolls) return false;
  unpumped_polls_ = 0;
  return true;
}

bool WindowPacer::quiet() const { return quiet_polls_ >= kQuietPolls; }

WindowPacer::Step WindowPacer::Next(const Needs& needs) {
  Step step;
  const uint64_t now = clock_();
  if (needs.dirty && now >= next_frame_) {
    step.present = true;
    next_frame_ = now + frame_ms_;
  }
  if (needs.title_due && now >= next_title_) {
    step.title = true;
    next_title_ = now + kTitleEveryMs;
  }
  // The poll that shows something returns at once: whoever polls sees it
  // before the window sleeps (at the next quiet poll).
  if (step.present || step.title || !needs.may_wait) return step;
  int wait = -1;
  if (needs.dirty) wait = static_cast<int>(next_frame_ - now);
  if (needs.title_due) wait = Sooner(wait, static_cast<int>(next_title_ - now));
  if (needs.wake_ms >= 0) wait = Sooner(wait, needs.wake_ms);
  // Never asleep while the program has input to take: it would take it only
  // after the next event. Input it leaves waiting for long gets short rests.
  if (needs.input_waits) {
    if (quiet_polls_ < kUntakenPolls) return step;
    wait = Sooner(wait, kUntakenRestMs);
  }
  if (!wakeable_) wait = Sooner(wait, kUnwakeableWaitMs);
  step.wait = true;
  step.wait_ms = wait;
  ++sleeps_;
  return step;
}

}  // namespace host
