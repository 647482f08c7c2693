/*
 * Maps Ctrl+arrow key presses to pointer steps and applies them from the newest pointer pixel,
 * clamping each result to the screen.
 */
#include "host/aids/nudge.h"

#include <algorithm>

#include "host/frame/frame.h"
#include "pc/video/screen_size.h"

namespace host {

namespace {
constexpr int kBigStep = 8;
}  // namespace

std::optional<NudgeStep> NudgeFor(SDL_Keycode key, uint16_t mod) {
  // Ctrl+Alt+arrow is left to the desktop and the key map.
  if (!(mod & KMOD_CTRL) || (mod & KMOD_ALT)) return std::nullopt;
  // Shift picks kBigStep instead of one pixel, so Ctrl+Shift+Up gives {0, -8}.
  const int n = (mod & KMOD_SHIFT) ? kBigStep : 1;
  switch (key) {
    case SDLK_LEFT:
      return NudgeStep{-n, 0};
    case SDLK_RIGHT:
      return NudgeStep{n, 0};
    case SDLK_UP:
      return NudgeStep{0, -n};
    case SDLK_DOWN:
      return NudgeStep{0, n};
    default:
      return std::nullopt;
  }
}

void AidNudge::Saw(int x, int y) {
  x_ = x;
  y_ = y;
}

void AidNudge::Step(NudgeStep step, int* x, int* y) {
  // The clamped value is stored, so the next step starts on screen: from x 636, a step of +8 gives
  // 639.
  x_ = std::clamp(x_ + step.dx, 0, pc::kMaxX);
  y_ = std::clamp(y_ + step.dy, 0, pc::kMaxY);
  *x = x_;
  *y = y_;
}

}  // namespace host
