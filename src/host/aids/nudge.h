#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "pc/video/screen_size.h"

namespace host {

// A pointer step asked for from the window's keyboard: Ctrl+arrow one screen
// pixel, Ctrl+Shift+arrow eight. These keys stay in the window; the program
// never receives them.
struct NudgeStep {
  int dx = 0, dy = 0;
};

// Returns the step of a key press, or nothing when the key is not a nudge key.
std::optional<NudgeStep> NudgeFor(SDL_Keycode key, uint16_t mod);

// Where the next nudge starts: the screen pixel of the newest pointer event
// the window has taken in, or of the last nudge.
class AidNudge {
 public:
  // Notes the screen pixel of a pointer event as the window takes it in.
  void Saw(int x, int y);
  // Returns (in x, y) the screen pixel that `step` moves the pointer to,
  // within 0..639 and 0..479; the next nudge starts there.
  void Step(NudgeStep step, int* x, int* y);

 private:
  int x_ = pc::kScreenCentreX, y_ = pc::kScreenCentreY;
};

}  // namespace host
