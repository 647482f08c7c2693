/*
 * Draws dialog controls in screen pixels by adding the TDialog origin to each part's relative
 * rectangle, and records buttons and fields in the dialog for later lookup. Each drawing step sits
 * between MouseHide and MouseShow, and the field block comes from the machine heap for FreeDialog
 * to release.
 */
#include "dialog/controls.h"

#include <algorithm>

#include "mouse/mouse.h"
#include "pc/machine.h"
#include "platform/graph.h"

namespace {

// Returns the pixel width of s as a signed number.
int Width(const std::string& s) { return static_cast<int>(TextWidth(s)); }
// Returns the pixel height of s as a signed number.
int Height(const std::string& s) { return static_cast<int>(TextHeight(s)); }

}  // namespace

void AddButton(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, const std::string& Caption,
               int16_t Value, TDialog& D) {
  std::string caption = Caption.substr(0, 20);
  // A count outside 0 to 19 leaves record and screen untouched, so buttons past the 20th are
  // neither stored nor drawn.
  if (D.ButtonCount < 0 || D.ButtonCount >= kMaxButtons) return;  // the record is full
  int n = ++D.ButtonCount;
  D.ButtonValue[n - 1] = Value;
  D.Buttons[n - 1] = {X1, Y1, X2, Y2};
  const int16_t L = D.X1 + X1, T = D.Y1 + Y1, R = D.X1 + X2, B = D.Y1 + Y2;
  MouseHide();
  SetColor(0);
  Rectangle(L, T, R, B);
  SetColor(15);
  Line(L + 1, B - 1, L + 1, T + 1);
  Line(L + 1, T + 1, R - 1, T + 1);
  Line(L + 2, B - 2, L + 2, T + 2);
  Line(L + 2, T + 2, R - 2, T + 2);
  // The dark bottom and right lines come after the light ones, so the two corners they share end
  // dark grey.
  SetColor(8);
  Line(L + 1, B - 1, R - 1, B - 1);
  Line(R - 1, B - 1, R - 1, T + 1);
  Line(L + 2, B - 2, R - 2, B - 2);
  Line(R - 2, B - 2, R - 2, T + 2);
  // Centred in relative coordinates, then shifted one pixel right and down: Ok on 114..175 by
  // 60..76 in a box at (140,100) lands at (277,165).
  int x = (X1 + X2 - Width(caption)) / 2;
  int y = (Y1 + Y2 - Height(caption)) / 2;
  SetColor(4);
  OutTextXY(D.X1 + x + 1, D.Y1 + y + 1, caption);
  MouseShow();
}

void SetDefaultButton(int16_t Value, TDialog& D) {
  const int count = std::clamp<int>(D.ButtonCount, 0, kMaxButtons);
  for (int i = 1; i <= count; ++i) {
    if (D.ButtonValue[i - 1] != Value) continue;
    D.Focus = static_cast<int16_t>(i);
    const TButton& b = D.Buttons[i - 1];
    SetColor(0);
    MouseHide();
    FrameRect(b.X1 - 1, b.Y1 - 1, b.X2 + 1, b.Y2 + 1, D);
    MouseShow();
    return;
  }
}

void AddLabel(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, uint8_t Color,
              const std::string& Text, uint8_t Align, bool Framed, TDialog& D) {
  std::string text = Text.substr(0, 80);
  const int16_t L = D.X1 + X1, T = D.Y1 + Y1, R = D.X1 + X2, B = D.Y1 + Y2;
  SetFillStyle(SolidFill, 7);
  MouseHide();
  Bar(L, T, R, B);
  if (Framed) {
    SetColor(0);
    Rectangle(L, T, R, B);
  }
  while (X2 - X1 < Width(text) + 6 && text.size() > 1) text.pop_back();
  int x;
  switch (Align) {
    case 2:
      x = (X1 + X2 - Width(text)) / 2;
      break;
    case 3:
      x = X2 - 3 - Width(text);
      break;
    default:
      x = X1 + 3;
      break;
  }
  int y = (Y1 + Y2 - Height(text)) / 2;
  SetColor(Color);
  OutTextXY(D.X1 + x, D.Y1 + y, text);
  MouseShow();
}

bool AllocFields(int16_t Count, TDialog& D) {
  // Needs the whole 100-field block free whatever Count is; on failure D is untouched.
  if (pc::Pc().heap().MemAvail() < kFieldBlockSize) return false;
  D.Fields = static_cast<TInputField*>(pc::Pc().heap().GetMem(kFieldBlockSize));
  D.FieldCount = Count;
  return true;
}

void DrawFields(TDialog& D) {
  MouseHide();
  SetFillStyle(SolidFill, 15);
  const int count = std::clamp<int>(D.FieldCount, 0, kMaxFields);
  for (int i = 0; i < count; ++i) {
    TInputField& f = D.Fields[i];
    const int16_t L = D.X1 + f.X1, T = D.Y1 + f.Y1, R = D.X1 + f.X2, B = D.Y1 + f.Y2;
    Bar(L, T, R, B);
    SetColor(0);
    Rectangle(L, T, R, B);
    std::string text = f.Text.str();
    // The stored text is cut too, not only the drawn copy.
    if (text.size() > f.MaxLen) text.resize(f.MaxLen);
    f.Text.assign(text);
    int y = (f.Y1 + f.Y2 - Height(text)) / 2;
    SetColor(f.Color);
    OutTextXY(L + 3, D.Y1 + y, text);
  }
  MouseShow();
}
