#include "app/select_loop.h"

#include <cstdint>

#include "app/save_selection.h"
#include "mouse/mouse.h"
#include "pc/keyboard.h"
#include "platform/crt.h"
#include "platform/graph.h"

namespace {

// Draws the XOR rectangle with the pointer hidden.
void XorRectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  MouseHide();
  Rectangle(x1, y1, x2, y2);
  MouseShow();
}

}  // namespace

void SelectLoop() {
  for (;;) {
    const bool key = KeyPressed();
    const uint8_t buttons = MouseButtons();
    if (key) {
      // Keys come first; all but Esc are dropped, one byte at a time.
      if (ReadKey() == pc::kKeyEsc) return;
      continue;
    }
    if (buttons != 1) continue;

    const int16_t x0 = static_cast<int16_t>(MouseX());
    const int16_t y0 = static_cast<int16_t>(MouseY());
    int16_t x = x0, y = y0;
    SetColor(15);
    SetWriteMode(XORPut);
    int16_t prev_x = x, prev_y = y;
    XorRectangle(x0, y0, x, y);

    // The drag goes on while any button is held; the end test follows the
    // redraw, so the corner handed on is the one on the screen.
    do {
      if (static_cast<int16_t>(MouseX()) == prev_x && static_cast<int16_t>(MouseY()) == prev_y)
        continue;
      x = static_cast<int16_t>(MouseX());
      y = static_cast<int16_t>(MouseY());
      MouseHide();
      Rectangle(x0, y0, prev_x, prev_y);
      Rectangle(x0, y0, x, y);
      MouseShow();
      prev_x = x;
      prev_y = y;
    } while (MouseButtons() != 0);

    SaveSelection(x0, y0, x, y);
    XorRectangle(x0, y0, x, y);
  }
}
