/*
 * Turns an SDL key press into an action for the emulated keyboard. Enter, Backspace, Tab and
 * Escape give their key bytes; arrows, Home, End, Delete and F1 to F10 give extended scan codes.
 * Ctrl+Pause gives a break, Alt+Enter toggles full screen, and any other key gives kNone.
 */
#include "host/key_map.h"

#include "pc/keyboard.h"

namespace host {

namespace {
KeyAction Byte(uint8_t b) { return {KeyAction::kByte, b}; }
KeyAction Extended(uint8_t scan) { return {KeyAction::kExtended, scan}; }
}  // namespace

KeyAction MapKey(SDL_Keycode key, uint16_t mod) {
  // Either Ctrl key counts, since KMOD_CTRL covers both.
  const bool ctrl = mod & KMOD_CTRL;
  const bool alt = mod & KMOD_ALT;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Alt+Enter is taken by the window and never reaches the program as a byte.
      if (alt) return {KeyAction::kToggleFullscreen, 0};
      return Byte(13);
    case SDLK_BACKSPACE:
      return Byte(8);
    case SDLK_TAB:
      return Byte(9);
    case SDLK_ESCAPE:
      return Byte(27);
    case SDLK_PAUSE:
      if (ctrl) return {KeyAction::kBreak, 0};
      // Pause without Ctrl is ignored.
      return {};
    case SDLK_UP:
      return Extended(pc::kScanUp);
    case SDLK_DOWN:
      return Extended(pc::kScanDown);
    case SDLK_LEFT:
      return Extended(pc::kScanLeft);
    case SDLK_RIGHT:
      return Extended(pc::kScanRight);
    case SDLK_HOME:
      return Extended(pc::kScanHome);
    case SDLK_END:
      return Extended(pc::kScanEnd);
    case SDLK_DELETE:
      return Extended(pc::kScanDel);
    default:
      break;
  }
  // F1 to F10 are consecutive here, so the offset is added to kScanF1. For example, F5 gives
  // kScanF1 + 4. F11 and up fall through to kNone.
  if (key >= SDLK_F1 && key <= SDLK_F10)
    return Extended(static_cast<uint8_t>(pc::kScanF1 + (key - SDLK_F1)));
  return {};
}

}  // namespace host
