/*
 * Edits one dialog field in place. Each pass redraws what changed, draws a black caret, waits for
 * a key or a left press, and applies it to a local copy of the text, which is written back to the
 * field after every pass. insert_pos is 1-based: the caret stands before character insert_pos, and
 * size()+1 means after the last one.
 */
#include "dialog/field_editor.h"

#include <algorithm>
#include <string>

#include "mouse/mouse.h"
#include "pc/keyboard.h"
#include "platform/crt.h"
#include "platform/graph.h"

namespace {

// The byte taken when a left press, not a key, ended the wait.
constexpr uint8_t kNoKey = 1;

// Returns the text row of field f in dialog D.
int16_t TextRow(const TDialog& D, const TInputField& f) {
  // With Y1 10, Y2 26 and text height 8, the row is D.Y1 + (36 - 8) / 2 = D.Y1 + 14.
  return static_cast<int16_t>(D.Y1 +
                              (f.Y1 + f.Y2 - static_cast<int>(TextHeight(f.Text.str()))) / 2);
}

}  // namespace

bool EditField(TDialog& D, int16_t index) {
  TInputField& f = D.Fields[index - 1];
  const size_t max_len = std::min<size_t>(f.MaxLen, sizeof(f.Text.Chars));
  const int16_t xl = D.X1 + f.X1, xr = D.X1 + f.X2, yt = D.Y1 + f.Y1, yb = D.Y1 + f.Y2;

  SetFillStyle(SolidFill, 15);
  int16_t ty = TextRow(D, f);
  std::string text = f.Text.str();
  size_t insert_pos = text.size() + 1;
  bool repaint = true, end_deletion = false, pressed = false;
  int16_t caret_x = 0;
  uint8_t byte;
  for (;;) {
    MouseHide();
    SetColor(15);
    if (repaint) {
      if (end_deletion) {
        // Only the removed last character's 8 columns and the caret after it change.
        const int16_t w = static_cast<int16_t>(TextWidth(text));
        Bar(xl + w + 1, yt + 1, xl + w + 11, yb - 1);
        end_deletion = false;
      } else {
        Bar(xl + 1, yt + 1, xr - 1, yb - 1);
      }
    } else if (!pressed) {
      // When the field is not refilled, the old caret is erased in white, except while the left
      // button is held.
      Rectangle(caret_x, yt + 2, caret_x + 1, yb - 2);
    }
    SetColor(f.Color);
    OutTextXY(xl + 3, ty, text);
    caret_x = static_cast<int16_t>(xl + 2 + TextWidth(text.substr(0, insert_pos - 1)));
    SetColor(0);
    Rectangle(caret_x, yt + 2, caret_x + 1, yb - 2);
    MouseShow();

    bool key;
    do {
      key = KeyPressed();
      pressed = MouseButtons() == 1;
    } while (!key && !pressed);
    byte = key ? ReadKey() : kNoKey;

    repaint = false;
    if (byte == pc::kKeyBackspace) {
      if (insert_pos > 1) {
        --insert_pos;
        // For "abcde" at insert_pos 6, insert_pos becomes 5, which equals the size before the
        // erase, so only the strip is refilled.
        if (insert_pos == text.size()) end_deletion = true;
        text.erase(insert_pos - 1, 1);
        repaint = true;
      }
    } else if (byte >= 32) {
      if (text.size() < max_len) {
        text.insert(insert_pos - 1, 1, static_cast<char>(byte));
        // Appending at the end of "abcde" makes the size 6, equal to insert_pos 6, so only the old
        // caret is erased.
        if (text.size() != insert_pos) repaint = true;
        ++insert_pos;
      }
    } else if (byte == 0) {
      byte = ReadKey();
      if (byte == pc::kScanDel && insert_pos <= text.size()) {
        text.erase(insert_pos - 1, 1);
        repaint = true;
      } else if (byte == pc::kScanLeft && insert_pos > 1) {
        --insert_pos;
      } else if (byte == pc::kScanRight && insert_pos <= text.size()) {
        ++insert_pos;
      }
    }
    f.Text.assign(text);

    if (byte == pc::kKeyEnter || byte == pc::kKeyTab) break;
    // A press inside the field neither moves the caret nor ends the editing.
    if (pressed && !MouseIn(xl, yt, xr, yb)) break;
  }

  MouseHide();
  SetFillStyle(SolidFill, 15);
  Bar(xl + 1, yt + 1, xr - 1, yb - 1);
  ty = TextRow(D, f);
  SetColor(f.Color);
  OutTextXY(xl + 3, ty, text);
  MouseShow();
  return byte == pc::kKeyTab;
}
