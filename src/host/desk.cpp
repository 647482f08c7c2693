#include "host/desk.h"

#include <cstdlib>
#include <utility>

#include "host/window_title.h"

namespace host {

void Desk::Start(std::string name, int x, int y) {
  name_ = std::move(name);
  title_ = WindowTitle({name_});
  title_due_ = true;
  dragging_ = false;
  nudge_.Saw(x, y);
}

void Desk::SawMouse(int x, int y, uint8_t buttons) {
  nudge_.Saw(x, y);
  // Mirrors the selection loop's rule, which tells no one of its drag: it
  // starts a drag when it reads exactly the left button and ends it when it
  // reads none. The title and the readout show the selection's size by it.
  if (buttons == 1 && !dragging_) {
    dragging_ = true;
    press_x_ = x;
    press_y_ = y;
  }
  if (buttons == 0) dragging_ = false;
  title_due_ = true;
}

void Desk::Nudge(int dx, int dy, int* x, int* y) { nudge_.Step({dx, dy}, x, y); }

DeskReadout Desk::ReadoutAt(int x, int y) const {
  DeskReadout r;
  r.x = x;
  r.y = y;
  r.dragging = dragging_;
  if (dragging_) {
    r.width = std::abs(x - press_x_) + 1;
    r.height = std::abs(y - press_y_) + 1;
  }
  return r;
}

bool Desk::Retitle(int x, int y) {
  title_due_ = false;
  const DeskReadout r = ReadoutAt(x, y);
  std::string t = WindowTitle({name_, true, x, y, r.dragging, r.width, r.height});
  if (t == title_) return false;
  title_ = std::move(t);
  return true;
}

DeskRect Desk::Draw(const pc::Vga& vga, int x, int y, const Layout& layout, const Target& t) {
  return overlay_.Draw(vga, magnifier_, ReadoutAt(x, y), layout, t, keep_clear_);
}

}  // namespace host
