#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "pc/registers.h"
#include "pc/video/screen_size.h"

namespace pc {

// The resident mouse driver, int 33h functions 0 to 3. Hosts post what the
// mouse did; the driver decides when the program sees it. The pointer is
// drawn by the host over the picture, never into video memory.
//
// The release rule. Posted events wait in the driver's queue and are taken in
// the order posted after each poll of the host, so always before function 3
// answers.
// After an event that changes the buttons is taken, nothing more is taken
// until the program has made kReadsPerChange status reads since: the program
// reads the button state, then the column, then the row, each as its own
// call. So a click too short to be sampled is still seen pressed, and a press
// is seen where it happened, before the motion that follows it. Motion with
// no button change pending is taken at once (the newest position wins).
// A button change at a position that no status read has answered yet is
// taken as two changes: first the motion, held as a change is, then the
// buttons. So the program sees every press and release where it happened,
// even when the last motion and the release come together.
class MouseDriver {
 public:
  static constexpr uint64_t kReadsPerChange = 3;

  // `poll` fetches the host's input and takes what was posted (TakePosted)
  // before a status read answers.
  explicit MouseDriver(std::function<void()> poll) : poll_(std::move(poll)) {}

  void Int33(Registers& regs);

  // Host side: whether a pointing device exists (reset answers AX 0 without one).
  void set_present(bool present) { present_ = present; }
  // Host side: the mouse is at (x, y) (clamped to 0..639, 0..479) with
  // `buttons` held (bit 0 left, bit 1 right, bit 2 middle).
  void Post(int x, int y, uint8_t buttons);

  // What the program sees now.
  int x() const { return x_; }
  int y() const { return y_; }
  uint8_t buttons() const { return buttons_; }
  // Returns whether the pointer is shown: the visibility counter is at its top (0).
  bool pointer_visible() const { return counter_ == 0; }
  int counter() const { return counter_; }
  // Returns how many status reads (function 3) the program has made.
  uint64_t status_reads() const { return status_reads_; }
  // Returns how many posted events the program has not been given yet.
  size_t waiting() const { return queue_.size(); }

  // Takes the posted events that the release rule lets go; the machine calls
  // it after each poll of the host.
  void TakePosted();

 private:
  struct Event {
    int x, y;
    uint8_t buttons;
  };
  std::function<void()> poll_;
  bool present_ = true;
  int x_ = kScreenCentreX, y_ = kScreenCentreY;
  uint8_t buttons_ = 0;
  int counter_ = -1;  // hidden until the first show after a reset
  uint64_t status_reads_ = 0;
  std::deque<Event> queue_;
  bool changed_ = false;           // a change has been taken and is held
  uint64_t change_read_at_ = 0;    // status reads when it was taken
  int read_x_ = -1, read_y_ = -1;  // the position the last status read answered
};

}  // namespace pc
