#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace host {

// Milliseconds from a clock that never goes back.
using PacerClock = std::function<uint64_t()>;

// When the window fetches events, shows frames and the title, and sleeps.
// The program polls the window from its loops; once it has polled a few
// times in a row with nothing new it waits for input, and the window shows
// what it drew (at most once a frame) and then sleeps until an event, the
// next frame slot or a due title update. It never sleeps while input waits
// for the program.
class WindowPacer {
 public:
  explicit WindowPacer(PacerClock clock) : clock_(std::move(clock)) {}

  // Starts a window's run: frames `frame_ms` apart; `wakeable` tells whether
  // something (WakeWindow) can end a sleep early.
  void Start(uint64_t frame_ms, bool wakeable);

  // Returns whether this poll fetches the display's events: always while the
  // program waits or before the first frame, now and then while it works.
  bool PumpDue(bool mapped);
  // Notes whether anything came or changed in this poll.
  void Polled(bool fresh) { quiet_polls_ = fresh ? 0 : quiet_polls_ + 1; }
  // Returns whether the program waits for input (polls with nothing new).
  bool quiet() const;
  // Notes a frame shown outside Next: the next one waits a frame slot.
  void Presented() { next_frame_ = clock_() + frame_ms_; }

  // What the window needs at a quiet poll.
  struct Needs {
    bool dirty = false;        // the screen has something new to show
    bool title_due = false;    // the title has news
    bool input_waits = false;  // a key, Ctrl-Break or a mouse event waits for the program
    bool may_wait = true;      // false while a device does its own waiting
    int wake_ms = -1;  // the window has something to do by itself in this many ms (-1: nothing)
  };
  // What the window does at a quiet poll: shows a frame and the title when
  // their slots have come, or else sleeps for `wait_ms` (forever when negative).
  struct Step {
    bool present = false;
    bool title = false;
    bool wait = false;
    int wait_ms = -1;
  };
  // Returns the step for a quiet poll with `needs`.
  Step Next(const Needs& needs);
  // Notes that an event ended the sleep: the program has news.
  void Woke() { quiet_polls_ = 0; }

  // Returns how many sleeps Next has asked for since Start.
  int sleeps() const { return sleeps_; }

 private:
  PacerClock clock_;
  uint64_t frame_ms_ = 16;
  bool wakeable_ = false;
  int quiet_polls_ = 0;     // polls in a row with nothing new
  int unpumped_polls_ = 0;  // polls since the events were last fetched
  uint64_t next_frame_ = 0;
  uint64_t next_title_ = 0;
  int sleeps_ = 0;
};

}  // namespace host
