#include "host/aids/box_hint.h"

#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace host {

namespace {

// The colours of the program's title band and of its outline.
constexpr int kBandColour = 1, kOutlineColour = 15;
// The pixels of a row that the pointer may cover.
constexpr int kPointerWidth = 16;

// Returns whether row `y` from x1 to x2 is `colour` but for the pointer.
bool RowIs(const pc::Vga& vga, int y, int x1, int x2, int colour) {
  if (y < 0 || y >= pc::kScreenHeight || x1 < 0 || x2 >= pc::kScreenWidth || x2 < x1) return false;
  int other = 0;
  for (int x = x1; x <= x2; ++x)
    if (vga.Pixel(x, y) != colour && ++other > kPointerWidth) return false;
  return true;
}

}  // namespace

bool ProgramBoxShown(const pc::Vga& vga, const ScreenArea& area) {
  return RowIs(vga, area.y1, area.x1, area.x2, kBandColour) &&
         RowIs(vga, area.y1 + 2, area.x1 + 2, area.x2 - 2, kOutlineColour);
}

void BoxHint::Watch(const ScreenArea& save, const ScreenArea& error) {
  watching_ = true;
  save_ = save;
  error_ = error;
}

void BoxHint::Refused(const std::string& name) {
  // The program's field holds what was typed; blanks only are no name either.
  empty_name_refused_ = name.find_first_not_of(' ') == std::string::npos;
}

bool BoxHint::SawScreen(const pc::Vga& vga) {
  if (!watching_) return false;
  std::string text;
  const bool error_shown = ProgramBoxShown(vga, error_);
  // The error box closed: its cause is told no more.
  if (error_shown_ && !error_shown) empty_name_refused_ = false;
  error_shown_ = error_shown;
  save_shown_ = !error_shown && ProgramBoxShown(vga, save_);
  if (error_shown) {
    if (empty_name_refused_) text = kNoName;
  } else if (save_shown_) {
    text = kNaming;
  }
  if (text == text_) return false;
  text_ = std::move(text);
  return true;
}

}  // namespace host
