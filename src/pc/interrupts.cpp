/*
 * Sends int 10h to the video BIOS and int 33h to the mouse driver; any other number returns with
 * the registers unchanged.
 */
#include "pc/machine.h"
#include "pc/registers.h"

namespace pc {

void Intr(uint8_t number, Registers& regs) {
  Machine& m = Pc();
  switch (number) {
    case 0x10:
      m.video_bios().Int10(regs);
      break;
    case 0x33:
      m.mouse().Int33(regs);
      break;
    default:
      break;
  }
}

void PortOut(uint16_t port, uint8_t value) { Pc().vga().OutPort(port, value); }

}  // namespace pc
