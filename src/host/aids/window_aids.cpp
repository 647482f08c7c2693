#include "host/aids/window_aids.h"

#include <cstdlib>
#include <utility>

#include "host/aids/window_title.h"

namespace host {

void Desk::Start(std::string name, int x, int y) {
  name_ = std::move(name);
  title_ = WindowTitle({name_});
  title_due_ = true;
  dragging_ = false;
  word_.clear();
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
    word_.clear();  // the new drag's size wins
  }
  if (buttons == 0 && dragging_) {
    dragging_ = false;
    last_width_ = std::abs(x - press_x_) + 1;
    last_height_ = std::abs(y - press_y_) + 1;
  }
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

void Desk::ClipSaved(const std::string& path, uint64_t bytes, bool replaced, uint64_t now) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  word_ = SavedClipWord(name, last_width_, last_height_, bytes, replaced);
  word_until_ = now + kSavedWordMs;
  title_due_ = true;
}

int Desk::WordEndsIn(uint64_t now) const {
  if (word_.empty()) return -1;
  return now >= word_until_ ? 0 : static_cast<int>(word_until_ - now);
}

bool Desk::Retitle(int x, int y, uint64_t now) {
  title_due_ = false;
  if (!word_.empty() && now >= word_until_) word_.clear();
  const DeskReadout r = ReadoutAt(x, y);
  std::string t = WindowTitle({name_, true, x, y, r.dragging, r.width, r.height, word_});
  if (t == title_) return false;
  title_ = std::move(t);
  return true;
}

DeskRect Desk::Draw(const pc::Vga& vga, int x, int y, const Layout& layout, const Target& t) {
  return overlay_.Draw(vga, magnifier_, ReadoutAt(x, y), layout, t, keep_clear_);
}

}  // namespace host
