#include "pc/mouse_driver.h"

#include <algorithm>

#include "pc/video/screen_size.h"

namespace pc {

void MouseDriver::Post(int x, int y, uint8_t buttons) {
  queue_.push_back({std::clamp(x, 0, kMaxX), std::clamp(y, 0, kMaxY), buttons});
}

void MouseDriver::TakePosted() {
  while (!queue_.empty()) {
    // While a taken change is held, nothing more is taken until kReadsPerChange status reads have
    // followed it.
    if (changed_ && status_reads_ < change_read_at_ + kReadsPerChange) return;
    const Event e = queue_.front();
    const bool buttons_change = e.buttons != buttons_;
    const bool unread_position = e.x != read_x_ || e.y != read_y_;
    x_ = e.x;
    y_ = e.y;
    // Example: a release at (10,20) when the last read answered (5,5): only the position is
    // applied and held, with the event left queued; after three reads read_x_ is 10, so a later
    // pass pops it and changes the buttons.
    if (buttons_change && unread_position) {
      // The motion first, held for the program's reads; the buttons after it.
      changed_ = true;
      change_read_at_ = status_reads_;
      continue;
    }
    queue_.pop_front();
    if (buttons_change) {
      buttons_ = e.buttons;
      changed_ = true;
      change_read_at_ = status_reads_;
    }
  }
}

void MouseDriver::Int33(Registers& regs) {
  if (!present_) return;  // no driver: the interrupt leaves the registers alone
  switch (regs.ax) {
    case 0:
      // Reset hides the pointer (counter -1), centres it and answers AX FFFFh and BX 3.
      counter_ = -1;
      x_ = kScreenCentreX;
      y_ = kScreenCentreY;
      regs.ax = 0xFFFF;
      regs.bx = 3;
      break;
    case 1:
      // Showing stops at 0, so extra shows never lift the counter above the visible level.
      if (counter_ < 0) ++counter_;
      break;
    case 2:
      --counter_;
      break;
    case 3:
      poll_();
      regs.bx = buttons_;
      regs.cx = static_cast<uint16_t>(x_);
      regs.dx = static_cast<uint16_t>(y_);
      read_x_ = x_;
      read_y_ = y_;
      ++status_reads_;
      break;
    default:
      break;
  }
}

}  // namespace pc
