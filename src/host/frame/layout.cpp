/*
 * Maps between window coordinates and screen pixels for a picture scaled by a whole number and
 * centred in the window.
 */
#include "host/frame/layout.h"

#include <algorithm>

#include "host/frame/frame.h"
#include "pc/video/screen_size.h"

namespace host {

int FitScale(int w, int h) {
  return std::max(1, std::min(w / pc::kScreenWidth, h / pc::kScreenHeight));
}

Layout CentreIn(int w, int h) {
  Layout l;
  l.scale = FitScale(w, h);
  l.x = std::max(0, (w - pc::kScreenWidth * l.scale) / 2);
  l.y = std::max(0, (h - pc::kScreenHeight * l.scale) / 2);
  return l;
}

void WindowToScreen(const Layout& layout, int wx, int wy, int* x, int* y) {
  int s = std::max(1, layout.scale);
  *x = std::clamp(std::max(0, wx - layout.x) / s, 0, pc::kScreenWidth - 1);
  *y = std::clamp(std::max(0, wy - layout.y) / s, 0, pc::kScreenHeight - 1);
}

void ScreenToWindow(const Layout& layout, int x, int y, int* wx, int* wy) {
  // Adding s / 2 lands in the middle of the pixel's block, so WindowToScreen maps the point back
  // to (x, y); at scale 1 it adds nothing.
  int s = std::max(1, layout.scale);
  *wx = layout.x + x * s + s / 2;
  *wy = layout.y + y * s + s / 2;
}

}  // namespace host
