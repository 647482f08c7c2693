/*
 * Manages the modal dialog record: OpenDialog stores the rectangle and, when asked, saves the
 * screen beneath into one to five heap strips; DrawDialog paints the body and SetDialogTitle a
 * 17-row band above it, saving that band too when the background is saved; CloseDialog restores or
 * repaints both and frees every block. OpenDialog must come first and CloseDialog last.
 */
#include "dialog/dialog.h"

#include <algorithm>
#include <cstring>

#include "mouse/mouse.h"
#include "pc/machine.h"
#include "platform/graph.h"

TDialog Dlg;

std::string PString80::str() const {
  // A Len above 80 still yields only the 80 stored characters.
  return std::string(Chars, std::min<size_t>(Len, sizeof(Chars)));
}

void PString80::assign(std::string_view s) {
  Len = static_cast<uint8_t>(std::min(s.size(), sizeof(Chars)));
  std::memcpy(Chars, s.data(), Len);
}

void InitDialogs() { Dlg = TDialog{}; }

// Example: 153606 bytes over 2 strips is 76803, not below 64000; over 3 it is 51202, so 3.
int16_t StripsFor(uint32_t Size) {
  for (int16_t n = 1; n <= kMaxStrips; ++n)
    if (Size / static_cast<uint32_t>(n) < kStripLimit) return n;
  return 0;
}

namespace {

// Returns the byte count of a saved image of the rectangle.
uint32_t BlockSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  return ImageSize32(x1, y1, x2, y2);
}

using StripRowsArray = decltype(TDialog::StripRows);

// Splits rows Y1..Y2 into n strips; returns false when a strip would be empty
// or too large to save as one block.
bool PlanStrips(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, int16_t n, StripRowsArray& rows) {
  if (n == 1) {
    rows[0] = {Y1, Y2};
    return true;
  }
  // All strips but the last get h + 1 rows and the last takes the rest: rows 0..479 in 3 give h =
  // 159 and strips 0..159, 160..319, 320..479.
  int h = (Y2 - Y1) / n;
  int top = Y1;
  for (int i = 0; i < n; ++i) {
    rows[i].Top = static_cast<int16_t>(top);
    rows[i].Bottom = static_cast<int16_t>(top + h);
    top += h + 1;
  }
  rows[n - 1].Bottom = Y2;
  for (int i = 0; i < n; ++i) {
    // A strip is empty when there are fewer rows than strips, e.g. two rows in three strips; each
    // strip must also fit one heap block.
    if (rows[i].Top > rows[i].Bottom ||
        BlockSize(X1, rows[i].Top, X2, rows[i].Bottom) > pc::Heap::kMaxBlock)
      return false;
  }
  return true;
}

}  // namespace

void OpenDialog(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, bool& Save, TDialog& D) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  D.SaveBackground = Save;
  if (Save) {
    uint32_t size = BlockSize(X1, Y1, X2, Y2);
    int16_t strips = StripsFor(size);
    StripRowsArray rows{};
    // On failure both the caller's Save and the record's flag turn false, and StripCount and the
    // strip arrays keep their earlier values.
    if (pc::Pc().heap().MemAvail() < size || strips == 0 ||
        !PlanStrips(X1, Y1, X2, Y2, strips, rows)) {
      Save = false;
      D.SaveBackground = false;
    } else {
      D.StripCount = strips;
      std::copy(rows, rows + strips, D.StripRows);
    }
    if (D.SaveBackground) {
      // The pointer is hidden so the saved images do not contain it.
      MouseHide();
      for (int i = 0; i < D.StripCount; ++i) {
        auto& s = D.StripRows[i];
        D.StripImage[i] = pc::Pc().heap().GetMem(BlockSize(X1, s.Top, X2, s.Bottom));
        GetImage(X1, s.Top, X2, s.Bottom, D.StripImage[i]);
      }
      MouseShow();
    }
  }
  D.X1 = X1;
  D.Y1 = Y1;
  D.X2 = X2;
  D.Y2 = Y2;
  // Counters and the title flag are reset on every open; the pointers are not.
  D.ButtonCount = 0;
  D.FieldCount = 0;
  D.Focus = 0;
  D.HasTitle = false;
}

void DrawDialog(TDialog& D) {
  SetFillStyle(SolidFill, 7);
  MouseHide();
  Bar(D.X1, D.Y1, D.X2, D.Y2);
  SetColor(1);
  Rectangle(D.X1, D.Y1, D.X2, D.Y2);
  Rectangle(D.X1 + 1, D.Y1 + 1, D.X2 - 1, D.Y2 - 1);
  MouseShow();
}

void SetDialogTitle(const std::string& Title, TDialog& D) {
  std::string title = Title.substr(0, 80);
  D.HasTitle = true;
  MouseHide();
  const int16_t band_top = D.Y1 - kTitleBandHeight, band_bottom = D.Y1 - 1;
  // The band's image is kept only with the background; otherwise CloseDialog repaints the band.
  if (D.SaveBackground) {
    D.TitleImage = pc::Pc().heap().GetMem(BlockSize(D.X1, band_top, D.X2, band_bottom));
    GetImage(D.X1, band_top, D.X2, band_bottom, D.TitleImage);
  }
  SetFillStyle(SolidFill, 1);
  Bar(D.X1, band_top, D.X2, band_bottom);
  SetColor(15);
  // An outline open at the bottom, its top two rows inside the band.
  MoveTo(D.X1 + 2, D.Y1 + 1);
  LineTo(D.X1 + 2, D.Y1 - 15);
  LineTo(D.X2 - 2, D.Y1 - 15);
  LineTo(D.X2 - 2, D.Y1 + 1);
  while (D.X2 - D.X1 < TextWidth(title) + 8 && title.size() > 1) title.pop_back();
  int x = (D.X1 + D.X2 - static_cast<int>(TextWidth(title))) / 2;
  // With 8-pixel text this is Y1 - 9: the title fills rows Y1 - 9 to Y1 - 2.
  int y = (2 * D.Y1 - 9 - static_cast<int>(TextHeight(title))) / 2;
  SetColor(10);
  OutTextXY(static_cast<int16_t>(x), static_cast<int16_t>(y), title);
  MouseShow();
}

void FrameRect(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, TDialog& D) {
  MouseHide();
  Rectangle(D.X1 + X1, D.Y1 + Y1, D.X1 + X2, D.Y1 + Y2);
  MouseShow();
}

void CloseDialog(TDialog& D) {
  MouseHide();
  const int16_t band_top = D.Y1 - kTitleBandHeight, band_bottom = D.Y1 - 1;
  // Each image is put back at its saved corner and its block freed with the same size it was
  // allocated with.
  if (D.SaveBackground) {
    if (D.HasTitle) {
      PutImage(D.X1, band_top, D.TitleImage, CopyPut);
      pc::Pc().heap().FreeMem(D.TitleImage, BlockSize(D.X1, band_top, D.X2, band_bottom));
    }
    for (int i = 0; i < D.StripCount && i < kMaxStrips; ++i) {
      auto& s = D.StripRows[i];
      PutImage(D.X1, s.Top, D.StripImage[i], CopyPut);
      pc::Pc().heap().FreeMem(D.StripImage[i], BlockSize(D.X1, s.Top, D.X2, s.Bottom));
    }
  } else {
    // Unsaved: the band, when titled, and the body get the background colour.
    SetFillStyle(SolidFill, GetBkColor());
    if (D.HasTitle) Bar(D.X1, band_top, D.X2, band_bottom);
    Bar(D.X1, D.Y1, D.X2, D.Y2);
  }
  MouseShow();
  FreeDialog(D);
}

void FreeDialog(TDialog& D) {
  if (D.FieldCount > 0) pc::Pc().heap().FreeMem(D.Fields, kFieldBlockSize);
}
