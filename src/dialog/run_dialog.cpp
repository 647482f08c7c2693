/*
 * Runs a dialog's modal loop by busy polling the keyboard and the left button. Enter presses the
 * button numbered by Focus, and a left press picks the button or field under the pointer. Tab
 * steps through the fields by a counter that clicks leave alone. EditField handles each field, and
 * a Tab that ends it sets tab_pending, so the next pass moves on without waiting for input.
 */
#include "dialog/run_dialog.h"

#include <algorithm>

#include "dialog/field_editor.h"
#include "mouse/mouse.h"
#include "pc/keyboard.h"
#include "platform/crt.h"
#include "platform/graph.h"

namespace {

// Returns whether the pointer lies in a rectangle given relative to D's origin.
bool MouseInRelative(const TDialog& D, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return MouseIn(static_cast<uint16_t>(D.X1 + x1), static_cast<uint16_t>(D.Y1 + y1),
                 static_cast<uint16_t>(D.X1 + x2), static_cast<uint16_t>(D.Y1 + y2));
}

// Draws button `index` (1-based) pressed flat and waits for the left button's release.
void PressButton(const TDialog& D, int16_t index) {
  const TButton& b = D.Buttons[index - 1];
  const int16_t bx1 = D.X1 + b.X1, by1 = D.Y1 + b.Y1, bx2 = D.X1 + b.X2, by2 = D.Y1 + b.Y2;
  SetColor(7);
  MouseHide();
  Rectangle(bx1 + 1, by1 + 1, bx2 - 1, by2 - 1);
  Rectangle(bx1 + 2, by1 + 2, bx2 - 2, by2 - 2);
  MouseShow();
  while (MouseButtons() == 1) {
  }
}

}  // namespace

int16_t RunDialog(TDialog& D) {
  int16_t tab_index = 0;
  bool tab_pending = false;
  MouseShow();
  for (;;) {
    const int16_t buttons = std::clamp<int16_t>(D.ButtonCount, 0, kMaxButtons);
    const int16_t fields = std::clamp<int16_t>(D.FieldCount, 0, kMaxFields);
    const bool key = KeyPressed();
    const bool press = MouseButtons() == 1;
    if (!key && !press && !tab_pending) continue;

    int16_t button = 0;
    uint8_t byte = 0;
    if (key) byte = ReadKey();
    if (key && byte == pc::kKeyEnter && D.Focus > 0 && D.Focus <= kMaxButtons) button = D.Focus;

    int16_t field = 0;
    if ((key && byte == pc::kKeyTab) || tab_pending) {
      // Past the last field the counter wraps to 0, a pass with no field, so the next Tab enters
      // field 1 again.
      if (++tab_index > fields) tab_index = 0;
      field = tab_index;
      tab_pending = false;
    }
    if (!key && press) {
      for (int16_t i = 1; i <= buttons; ++i) {
        const TButton& b = D.Buttons[i - 1];
        // When button rectangles overlap, the later index wins.
        if (MouseInRelative(D, b.X1, b.Y1, b.X2, b.Y2)) button = i;
      }
    }
    // Any other key is dropped.
    if (key && button == 0 && field == 0) continue;
    if (button == 0 && field == 0 && press) {
      for (int16_t i = 1; i <= fields; ++i) {
        const TInputField& f = D.Fields[i - 1];
        if (MouseInRelative(D, f.X1, f.Y1, f.X2, f.Y2)) field = i;
      }
    }
    if (button == 0 && field == 0) continue;
    // A press outside the field ends the editing with the button still held, so the next pass can
    // land it on a button.
    if (field > 0) tab_pending = EditField(D, field);
    if (button > 0) {
      PressButton(D, button);
      return D.ButtonValue[button - 1];
    }
  }
}
