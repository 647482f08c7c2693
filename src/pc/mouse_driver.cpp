#include "pc/mouse_driver.h"

#include <algorithm>

#include "pc/machine.h"

namespace pc {

void MouseDriver::MoveTo(int x, int y) {
  x_ = std::clamp(x, 0, 639);
  y_ = std::clamp(y, 0, 479);
}

void MouseDriver::Int33(Registers& regs) {
  if (!present_) return;  // no driver: the interrupt leaves the registers alone
  switch (regs.ax) {
    case 0:
      counter_ = -1;
      x_ = 320;
      y_ = 240;
      regs.ax = 0xFFFF;
      regs.bx = 3;
      break;
    case 1:
      if (counter_ < 0) ++counter_;
      break;
    case 2:
      --counter_;
      break;
    case 3:
      Pc().host().Poll(Pc());
      regs.bx = buttons_;
      regs.cx = static_cast<uint16_t>(x_);
      regs.dx = static_cast<uint16_t>(y_);
      ++status_reads_;
      break;
    default:
      break;
  }
}

}  // namespace pc
