#include "host/window/key_map.h"

#include <cstring>

#include "pc/keyboard.h"

namespace host {

namespace {

KeyAction Byte(uint8_t b) { return {KeyAction::kByte, b}; }
KeyAction Extended(uint8_t scan) { return {KeyAction::kExtended, scan}; }
KeyAction Silent() { return {KeyAction::kSilent, 0}; }
KeyAction Alt(uint8_t scan, SDL_Keycode key) {
  return {KeyAction::kAlt, scan, static_cast<char>(key)};
}

// Scan codes of the letter keys on a PC keyboard, 'a' to 'z'.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// What Alt gives with a key of the top row: Alt+1..9, 0, -, = are 120..131.
uint8_t AltTopRowScan(SDL_Keycode key) {
  if (key >= SDLK_1 && key <= SDLK_9) return static_cast<uint8_t>(120 + (key - SDLK_1));
  if (key == SDLK_0) return 129;
  if (key == SDLK_MINUS) return 130;
  if (key == SDLK_EQUALS) return 131;
  return 0;
}

// Ctrl with a printable key other than a letter.
KeyAction CtrlPunctuation(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFTBRACKET:
      return Byte(pc::kKeyEsc);
    case SDLK_BACKSLASH:
      return Byte(28);
    case SDLK_RIGHTBRACKET:
      return Byte(29);
    case SDLK_6:
      return Byte(30);
    case SDLK_MINUS:
      return Byte(31);
    case SDLK_2:
      return Extended(3);
    case SDLK_SPACE:
      return Byte(' ');
    default:
      return Silent();
  }
}

// The cursor block keys: plain (Shift changes nothing) and with Ctrl; 0 where
// the PC gives nothing.
struct NavKey {
  SDL_Keycode key, keypad;
  uint8_t plain, ctrl;
};
constexpr NavKey kNavKeys[] = {
    {SDLK_HOME, SDLK_KP_7, pc::kScanHome, 119},   {SDLK_UP, SDLK_KP_8, pc::kScanUp, 0},
    {SDLK_PAGEUP, SDLK_KP_9, pc::kScanPgUp, 132}, {SDLK_LEFT, SDLK_KP_4, pc::kScanLeft, 115},
    {SDLK_RIGHT, SDLK_KP_6, pc::kScanRight, 116}, {SDLK_END, SDLK_KP_1, pc::kScanEnd, 117},
    {SDLK_DOWN, SDLK_KP_2, pc::kScanDown, 0},     {SDLK_PAGEDOWN, SDLK_KP_3, pc::kScanPgDn, 118},
    {SDLK_INSERT, SDLK_KP_0, pc::kScanIns, 0},    {SDLK_DELETE, SDLK_KP_PERIOD, pc::kScanDel, 0},
};

}  // namespace

KeyAction MapKey(SDL_Keycode key, uint16_t mod, SDL_Scancode scancode) {
  const bool shift = mod & KMOD_SHIFT;
  const bool ctrl = mod & KMOD_CTRL;
  const bool alt = mod & KMOD_ALT;
  if (ctrl && (key == SDLK_PAUSE || scancode == SDL_SCANCODE_PAUSE)) return {KeyAction::kBreak, 0};
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {KeyAction::kToggleFullscreen, 0};
      return Byte(ctrl ? 10 : pc::kKeyEnter);
    case SDLK_BACKSPACE:
      if (alt) return Silent();
      return Byte(ctrl ? 127 : pc::kKeyBackspace);
    case SDLK_TAB:
      if (alt || ctrl) return Silent();
      return shift ? Extended(15) : Byte(pc::kKeyTab);
    case SDLK_ESCAPE:
      if (alt) return Silent();
      return Byte(pc::kKeyEsc);
    case SDLK_PAUSE:
      return {};
    default:
      break;
  }
  for (const NavKey& n : kNavKeys) {
    // The keypad gives these keys while Num Lock is off; with it on, digits as text.
    if (key != n.key && (key != n.keypad || (mod & KMOD_NUM))) continue;
    if (alt) return Silent();
    if (ctrl) return n.ctrl ? Extended(n.ctrl) : Silent();
    return Extended(n.plain);
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const uint8_t n = static_cast<uint8_t>(key - SDLK_F1);
    if (alt) return Extended(static_cast<uint8_t>(104 + n));
    if (ctrl) return Extended(static_cast<uint8_t>(94 + n));
    if (shift) return Extended(static_cast<uint8_t>(84 + n));
    return Extended(static_cast<uint8_t>(pc::kScanF1 + n));
  }
  const bool printable = key >= SDLK_SPACE && key < SDLK_DELETE;
  if (!printable) return {};
  // Alt comes first, as on a PC: Ctrl+Alt+letter is Alt+letter.
  if (alt) {
    if (key == SDLK_SPACE) return Byte(' ');
    KeyAction a = key >= SDLK_a && key <= SDLK_z ? Alt(kLetterScan[key - SDLK_a], key)
                                                 : Alt(AltTopRowScan(key), key);
    if (shift) a.base = 0;  // the key's own text is then its shifted character
    return a;
  }
  if (ctrl) {
    if (key >= SDLK_a && key <= SDLK_z) return Byte(static_cast<uint8_t>(key - SDLK_a + 1));
    return CtrlPunctuation(key);
  }
  return {};
}

bool IsAltKeyText(const KeyAction& alt, const char* utf8) {
  if (std::strlen(utf8) != 1) return false;
  char c = utf8[0];
  if (alt.base == 0) return static_cast<unsigned char>(c) < 0x80;
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');  // Alt+Shift+letter
  return c == alt.base;
}

}  // namespace host
