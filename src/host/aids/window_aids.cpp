#include "host/aids/window_aids.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "host/aids/window_title.h"

namespace host {

void WindowAids::Start(std::string name, int x, int y) {
  name_ = std::move(name);
  title_ = WindowTitle({name_});
  title_due_ = true;
  dragging_ = false;
  notice_.clear();
  nudge_.Saw(x, y);
}

void WindowAids::SawMouse(int x, int y, uint8_t buttons) {
  nudge_.Saw(x, y);
  // Mirrors the selection loop's rule, which tells no one of its drag: it
  // starts a drag when it reads exactly the left button and ends it when it
  // reads none. The title and the readout show the selection's size by it.
  if (buttons == 1 && !dragging_) {
    dragging_ = true;
    press_x_ = x;
    press_y_ = y;
    notice_.clear();  // the new drag's size wins
  }
  if (buttons == 0 && dragging_) {
    dragging_ = false;
    last_width_ = std::abs(x - press_x_) + 1;
    last_height_ = std::abs(y - press_y_) + 1;
    last_x_ = std::min(x, press_x_);
    last_y_ = std::min(y, press_y_);
  }
  title_due_ = true;
}

void WindowAids::Nudge(int dx, int dy, int* x, int* y) { nudge_.Step({dx, dy}, x, y); }

Readout WindowAids::ReadoutAt(int x, int y) const {
  Readout r;
  r.x = x;
  r.y = y;
  r.dragging = dragging_;
  if (dragging_) {
    r.width = std::abs(x - press_x_) + 1;
    r.height = std::abs(y - press_y_) + 1;
  }
  return r;
}

void WindowAids::ClipSaved(const std::string& path, uint64_t bytes, bool replaced, uint64_t now) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  notice_ = SavedNotice(name, last_width_, last_height_, bytes, replaced);
  notice_until_ = now + kSavedNoticeMs;
  title_due_ = true;
}

void WindowAids::SawScreen(const pc::Vga& vga) {
  const bool was_shown = hint_.save_shown();
  title_due_ |= hint_.SawScreen(vga);
  if (hint_.save_shown() && !was_shown)
    saving_ = {last_x_, last_y_, last_x_ + last_width_ - 1, last_y_ + last_height_ - 1};
}

int WindowAids::SavedNoticeEndsIn(uint64_t now) const {
  if (notice_.empty()) return -1;
  return now >= notice_until_ ? 0 : static_cast<int>(notice_until_ - now);
}

bool WindowAids::Retitle(int x, int y, uint64_t now) {
  title_due_ = false;
  if (!notice_.empty() && now >= notice_until_) notice_.clear();
  const Readout r = ReadoutAt(x, y);
  // A hint at naming the clip comes before the notice of the last save.
  const std::string& notice = hint_.text().empty() ? notice_ : hint_.text();
  std::string t = WindowTitle({name_, true, x, y, r.dragging, r.width, r.height, notice});
  if (t == title_) return false;
  title_ = std::move(t);
  return true;
}

AidRect WindowAids::Draw(const pc::Vga& vga, int x, int y, const Layout& layout, const Target& t) {
  return overlay_.Draw(vga, magnifier_, ReadoutAt(x, y), layout, t, keep_clear_);
}

}  // namespace host
