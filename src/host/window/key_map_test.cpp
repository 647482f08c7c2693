#include "host/window/key_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::KeyAction;
using Bytes = std::vector<int>;

constexpr uint16_t kShift = KMOD_LSHIFT, kCtrl = KMOD_LCTRL, kAlt = KMOD_LALT;

// The bytes a press puts in the keyboard buffer when no text follows it;
// {-1} for a press whose text carries it.
Bytes BufferBytes(const KeyAction& a) {
  switch (a.kind) {
    case KeyAction::kNone:
      return {-1};
    case KeyAction::kByte:
      return {a.value};
    case KeyAction::kExtended:
      return {0, a.value};
    case KeyAction::kAlt:
      return a.value ? Bytes{0, a.value} : Bytes{};
    default:
      return {};
  }
}

// What a PC BIOS puts in its buffer (int 16h function 0) for each key.
TEST(MapKey, GivesWhatThePcBiosBuffers) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    Bytes bytes;
  } cases[] = {
      {SDLK_BACKSPACE, 0, {8}},
      {SDLK_BACKSPACE, kShift, {8}},
      {SDLK_BACKSPACE, kCtrl, {127}},
      {SDLK_TAB, 0, {9}},
      {SDLK_TAB, kShift, {0, 15}},
      {SDLK_RETURN, 0, {13}},
      {SDLK_RETURN, kShift, {13}},
      {SDLK_RETURN, kCtrl, {10}},
      {SDLK_KP_ENTER, 0, {13}},
      {SDLK_KP_ENTER, KMOD_RCTRL, {10}},
      {SDLK_ESCAPE, 0, {27}},
      {SDLK_ESCAPE, kCtrl, {27}},
      // Ctrl with letters gives 1..26, whatever the case.
      {SDLK_a, kCtrl, {1}},
      {SDLK_h, kCtrl, {8}},
      {SDLK_i, kCtrl, {9}},
      {SDLK_m, kCtrl, {13}},
      {SDLK_z, KMOD_RCTRL | kShift, {26}},
      {SDLK_LEFTBRACKET, kCtrl, {27}},
      {SDLK_BACKSLASH, kCtrl, {28}},
      {SDLK_RIGHTBRACKET, kCtrl, {29}},
      {SDLK_6, kCtrl, {30}},
      {SDLK_MINUS, kCtrl, {31}},
      {SDLK_2, kCtrl, {0, 3}},
      {SDLK_SPACE, kCtrl, {32}},
      {SDLK_1, kCtrl, {}},
      {SDLK_PERIOD, kCtrl, {}},
      // Alt with letters and the top row: 0 and the key's scan code.
      {SDLK_a, kAlt, {0, 30}},
      {SDLK_b, kAlt, {0, 48}},
      {SDLK_m, kAlt, {0, 50}},
      {SDLK_q, kAlt, {0, 16}},
      {SDLK_z, kAlt | kShift, {0, 44}},
      {SDLK_x, kAlt | kCtrl, {0, 45}},
      {SDLK_1, kAlt, {0, 120}},
      {SDLK_9, kAlt, {0, 128}},
      {SDLK_0, kAlt, {0, 129}},
      {SDLK_MINUS, kAlt, {0, 130}},
      {SDLK_EQUALS, kAlt, {0, 131}},
      {SDLK_SPACE, kAlt, {32}},
      {SDLK_COMMA, kAlt, {}},
      // Function keys, plain and with Shift, Ctrl, Alt; F11 and F12 are not in
      // the PC's original buffer codes.
      {SDLK_F1, 0, {0, 59}},
      {SDLK_F10, 0, {0, 68}},
      {SDLK_F1, kShift, {0, 84}},
      {SDLK_F10, kShift, {0, 93}},
      {SDLK_F1, kCtrl, {0, 94}},
      {SDLK_F10, kCtrl, {0, 103}},
      {SDLK_F1, kAlt, {0, 104}},
      {SDLK_F10, kAlt, {0, 113}},
      {SDLK_F11, 0, {-1}},
      {SDLK_F12, kShift, {-1}},
      // The cursor block, plain, with Shift and with Ctrl.
      {SDLK_HOME, 0, {0, 71}},
      {SDLK_UP, 0, {0, 72}},
      {SDLK_PAGEUP, 0, {0, 73}},
      {SDLK_LEFT, 0, {0, 75}},
      {SDLK_RIGHT, 0, {0, 77}},
      {SDLK_END, 0, {0, 79}},
      {SDLK_DOWN, 0, {0, 80}},
      {SDLK_PAGEDOWN, 0, {0, 81}},
      {SDLK_INSERT, 0, {0, 82}},
      {SDLK_DELETE, 0, {0, 83}},
      {SDLK_END, kShift, {0, 79}},
      {SDLK_HOME, kCtrl, {0, 119}},
      {SDLK_END, kCtrl, {0, 117}},
      {SDLK_PAGEUP, kCtrl, {0, 132}},
      {SDLK_PAGEDOWN, kCtrl, {0, 118}},
      {SDLK_DELETE, kCtrl, {}},
      {SDLK_HOME, kAlt, {}},
      // The keypad without Num Lock is the cursor block; with it, digits as text.
      {SDLK_KP_7, 0, {0, 71}},
      {SDLK_KP_3, 0, {0, 81}},
      {SDLK_KP_PERIOD, 0, {0, 83}},
      {SDLK_KP_7, KMOD_NUM, {-1}},
      // Text keys: their text carries them.
      {SDLK_a, 0, {-1}},
      {SDLK_a, kShift, {-1}},
      {SDLK_1, kShift, {-1}},
      {SDLK_SPACE, 0, {-1}},
      {SDLK_PAUSE, 0, {-1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BufferBytes(host::MapKey(c.key, c.mod)), c.bytes)
        << SDL_GetKeyName(c.key) << " with modifiers " << c.mod;
}

TEST(MapKey, WindowKeys) {
  EXPECT_EQ(host::MapKey(SDLK_PAUSE, KMOD_LCTRL).kind, KeyAction::kBreak);
  EXPECT_EQ(host::MapKey(SDLK_PAUSE, KMOD_RCTRL).kind, KeyAction::kBreak);
  // X11 names the Pause key Break while Ctrl is held; its scan code stays Pause.
  EXPECT_EQ(host::MapKey(SDLK_UNKNOWN, KMOD_LCTRL, SDL_SCANCODE_PAUSE).kind, KeyAction::kBreak);
  EXPECT_EQ(host::MapKey(SDLK_UNKNOWN, 0, SDL_SCANCODE_PAUSE).kind, KeyAction::kNone);
  EXPECT_EQ(host::MapKey(SDLK_RETURN, KMOD_LALT).kind, KeyAction::kToggleFullscreen);
  EXPECT_EQ(host::MapKey(SDLK_KP_ENTER, KMOD_RALT).kind, KeyAction::kToggleFullscreen);
}

// An Alt press is Alt+key when it types the key's own character, and an AltGr
// character when it types another one.
TEST(MapKey, AltTextTellsAltFromAltGr) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    const char* text;
    bool own;
  } cases[] = {
      {SDLK_b, KMOD_LALT, "b", true},
      {SDLK_b, KMOD_LALT | KMOD_LSHIFT, "B", true},
      {SDLK_q, KMOD_RALT, "@", false},
      {SDLK_e, KMOD_RALT, "\xE2\x82\xAC", false},  // the euro sign
      {SDLK_7, KMOD_RALT, "{", false},
      {SDLK_1, KMOD_LALT | KMOD_LSHIFT, "!", true},
      {SDLK_2, KMOD_RALT, "\xC2\xB2", false},  // superscript two
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::IsAltKeyText(host::MapKey(c.key, c.mod), c.text), c.own) << c.text;
}

}  // namespace
