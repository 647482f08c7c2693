/*
 * Checks MapKey on each key the program reads, on keys that must give nothing, and on the Ctrl and
 * Alt combinations.
 */
#include "host/key_map.h"

#include <gtest/gtest.h>

namespace {

using host::KeyAction;

TEST(MapKey, KeysThatTheProgramReads) {
  // Each case is a key and its modifiers with the expected kind and value; extended keys are given
  // as their scan code numbers, for example Up as 72.
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    KeyAction::Kind kind;
    uint8_t value;
  } cases[] = {
      {SDLK_BACKSPACE, 0, KeyAction::kByte, 8},
      {SDLK_TAB, 0, KeyAction::kByte, 9},
      {SDLK_RETURN, 0, KeyAction::kByte, 13},
      {SDLK_KP_ENTER, 0, KeyAction::kByte, 13},
      {SDLK_ESCAPE, 0, KeyAction::kByte, 27},
      {SDLK_UP, 0, KeyAction::kExtended, 72},
      {SDLK_LEFT, 0, KeyAction::kExtended, 75},
      {SDLK_RIGHT, 0, KeyAction::kExtended, 77},
      {SDLK_DOWN, 0, KeyAction::kExtended, 80},
      {SDLK_HOME, 0, KeyAction::kExtended, 71},
      {SDLK_END, 0, KeyAction::kExtended, 79},
      {SDLK_DELETE, 0, KeyAction::kExtended, 83},
      {SDLK_F1, 0, KeyAction::kExtended, 59},
      {SDLK_F10, 0, KeyAction::kExtended, 68},
      {SDLK_F11, 0, KeyAction::kNone, 0},
      {SDLK_a, 0, KeyAction::kNone, 0},  // text arrives as text input
      {SDLK_SPACE, 0, KeyAction::kNone, 0},
      {SDLK_PAUSE, 0, KeyAction::kNone, 0},
      {SDLK_PAUSE, KMOD_LCTRL, KeyAction::kBreak, 0},
      {SDLK_PAUSE, KMOD_RCTRL, KeyAction::kBreak, 0},
      {SDLK_RETURN, KMOD_LALT, KeyAction::kToggleFullscreen, 0},
  };
  // The key's SDL name goes into each failure message, so a failure names its case.
  for (const Case& c : cases) {
    KeyAction a = host::MapKey(c.key, c.mod);
    EXPECT_EQ(a.kind, c.kind) << SDL_GetKeyName(c.key);
    EXPECT_EQ(a.value, c.value) << SDL_GetKeyName(c.key);
  }
}

}  // namespace
