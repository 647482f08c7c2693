#pragma once

#include <cstdint>

#include "pc/registers.h"

namespace pc {

// The resident mouse driver, int 33h functions 0 to 3. The host feeds it the
// pointer position and buttons; the pointer is drawn by the host over the
// picture, never into video memory.
class MouseDriver {
 public:
  void Int33(Registers& regs);

  // Host side: whether a pointing device exists (reset answers AX 0 without one).
  void set_present(bool present) { present_ = present; }
  bool present() const { return present_; }
  // Host side: the pointer position, clamped to 0..639, 0..479.
  void MoveTo(int x, int y);
  // Host side: the button state (bit 0 left, bit 1 right, bit 2 middle).
  void set_buttons(uint8_t buttons) { buttons_ = buttons; }

  int x() const { return x_; }
  int y() const { return y_; }
  uint8_t buttons() const { return buttons_; }
  // Returns whether the pointer is shown: the visibility counter is at its top (0).
  bool pointer_visible() const { return counter_ == 0; }
  int counter() const { return counter_; }
  // Returns how many status reads (function 3) the program has made.
  uint64_t status_reads() const { return status_reads_; }

 private:
  bool present_ = true;
  int x_ = 320, y_ = 240;
  uint8_t buttons_ = 0;
  int counter_ = -1;  // hidden until the first show after a reset
  uint64_t status_reads_ = 0;
};

}  // namespace pc
