/*
 * Issues int 10h through pc::Intr: AH 12h with BL 36h switches refresh, AH 00h sets the mode.
 */
#include "picture/video_bios_calls.h"

#include "pc/registers.h"

void SetRefresh(bool Off) {
  pc::Registers regs;
  regs.ax = pc::Word(0x12, Off ? 1 : 0);
  regs.bx = pc::Word(0, 0x36);
  pc::Intr(0x10, regs);
}

void SetVideoMode(uint8_t Mode) {
  pc::Registers regs;
  regs.ax = pc::Word(0x00, Mode);
  pc::Intr(0x10, regs);
}
