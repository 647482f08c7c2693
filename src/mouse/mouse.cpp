#include "mouse/mouse.h"

#include "pc/registers.h"

namespace {

// The services' one register block, passed to every driver query.
pc::Registers Regs;

// Issues driver function `function` with the module block. The answer
// registers are cleared first so that a missing driver, which leaves the
// block as it was, reads as no buttons at (0, 0).
void Query(uint16_t function) {
  Regs.ax = function;
  Regs.bx = 0;
  Regs.cx = 0;
  Regs.dx = 0;
  pc::Intr(0x33, Regs);
}

// Issues driver function `function` with a block of its own, AX alone loaded.
void Call(uint16_t function) {
  pc::Registers regs;
  regs.ax = function;
  pc::Intr(0x33, regs);
}

}  // namespace

void InitMouse() { Regs = pc::Registers{}; }

bool MouseReset() {
  Regs.ax = 0;
  pc::Intr(0x33, Regs);
  return Regs.ax != 0;
}

void MouseShow() { Call(1); }

void MouseHide() { Call(2); }

uint8_t MouseButtons() {
  Query(3);
  return pc::Lo(Regs.bx);
}

uint16_t MouseX() {
  Query(3);
  return Regs.cx;
}

uint16_t MouseY() {
  Query(3);
  return Regs.dx;
}

bool MouseIn(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  Query(3);
  return x1 <= Regs.cx && Regs.cx <= x2 && y1 <= Regs.dx && Regs.dx <= y2;
}
