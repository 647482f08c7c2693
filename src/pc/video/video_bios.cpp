/*
 * Dispatches int 10h on AH. A mode set goes to the VGA and, for a text mode, also blanks text
 * memory, homes the cursor and tells the host; refresh control switches the display without
 * touching video memory.
 */
#include "pc/video/video_bios.h"

#include "pc/host.h"
#include "pc/video/text_memory.h"
#include "pc/video/vga.h"

namespace pc {

void VideoBios::Int10(Registers& regs) {
  switch (Hi(regs.ax)) {
    case 0x00: {
      // Bit 7 of AL is masked off, so AL 92h sets mode 12h.
      uint8_t mode = Lo(regs.ax) & 0x7F;
      vga_.SetMode(mode);
      // Modes 0..3 and 7 count as text modes; any other mode leaves text memory and the host
      // alone.
      if (mode <= 3 || mode == 7) {
        text_.Fill(0x07);
        text_.cursor_row = text_.cursor_col = 0;
        host_.TextCleared(0x07);
      }
      break;
    }
    case 0x12:
      if (Lo(regs.bx) == 0x36) {
        // AL 0 enables the display; any other AL disables it.
        vga_.set_display_enabled(Lo(regs.ax) == 0);
        regs.ax = Word(Hi(regs.ax), 0x12);  // function supported
      }
      break;
    default:
      break;
  }
}

}  // namespace pc
