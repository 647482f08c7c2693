/*
 * Checks which keys and modifiers make a nudge and how far, then that nudges chain from the newest
 * pointer and stop at the screen's edges.
 */
#include "host/aids/nudge.h"

#include <gtest/gtest.h>

namespace {

TEST(NudgeFor, CtrlArrowsStepOnePixelAndWithShiftEight) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    bool nudge;
    // dx and dy are only checked when nudge is true.
    int dx, dy;
  } cases[] = {
      {SDLK_RIGHT, KMOD_LCTRL, true, 1, 0},
      {SDLK_LEFT, KMOD_RCTRL, true, -1, 0},
      {SDLK_UP, KMOD_LCTRL, true, 0, -1},
      {SDLK_DOWN, KMOD_LCTRL | KMOD_NUM, true, 0, 1},
      {SDLK_RIGHT, KMOD_LCTRL | KMOD_LSHIFT, true, 8, 0},
      {SDLK_UP, KMOD_RCTRL | KMOD_RSHIFT, true, 0, -8},
      // Plain arrows edit the dialog's field; Shift alone and Ctrl+Alt are not ours.
      {SDLK_RIGHT, KMOD_NONE, false, 0, 0},
      {SDLK_LEFT, KMOD_LSHIFT, false, 0, 0},
      {SDLK_LEFT, KMOD_LCTRL | KMOD_LALT, false, 0, 0},
      {SDLK_HOME, KMOD_LCTRL, false, 0, 0},
      {SDLK_a, KMOD_LCTRL, false, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<host::NudgeStep> s = host::NudgeFor(c.key, c.mod);
    // ASSERT ends the test at the first case with a wrong presence, before an empty optional could
    // be read.
    ASSERT_EQ(s.has_value(), c.nudge) << c.key << " mod " << c.mod;
    if (!s) continue;
    EXPECT_EQ(s->dx, c.dx) << c.key << " mod " << c.mod;
    EXPECT_EQ(s->dy, c.dy) << c.key << " mod " << c.mod;
  }
}

TEST(AidNudge, StepsFromTheNewestPointerAndStaysOnTheScreen) {
  host::AidNudge n;
  int x = -1, y = -1;
  n.Saw(100, 200);
  n.Step({1, 0}, &x, &y);
  n.Step({1, 0}, &x, &y);
  EXPECT_EQ(x, 102);  // steps chain without waiting for the pointer to arrive
  EXPECT_EQ(y, 200);
  n.Saw(5, 3);  // the real mouse moved
  // From (5, 3) the step would reach (-3, -5); the clamp holds both at 0.
  n.Step({-8, -8}, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  n.Saw(636, 475);
  // From (636, 475), eight more clamps to the last pixel, (639, 479).
  n.Step({8, 8}, &x, &y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);
}

}  // namespace
