#pragma once

#include <SDL.h>

#include <cstdint>

namespace host {

// What a key press in the window means for the emulated PC.
struct KeyAction {
  enum Kind { kNone, kByte, kExtended, kBreak, kToggleFullscreen } kind = kNone;
  uint8_t value = 0;  // the key byte, or the scan code of an extended key
};

// Returns the action of a key press; text keys give kNone (they arrive as text input).
KeyAction MapKey(SDL_Keycode key, uint16_t mod);

}  // namespace host
