#pragma once

#include <SDL.h>

#include <cstdint>

namespace host {

// What a key press in the window means for the emulated PC: the bytes a PC
// BIOS puts in its keyboard buffer for the same key and modifiers.
struct KeyAction {
  enum Kind {
    kNone,      // the key types text; the text input that follows carries it
    kByte,      // one key byte; the press's own text, if any, is dropped
    kExtended,  // 0 then the scan code `value`; the press's own text is dropped
    kSilent,    // nothing reaches the PC, and the press's own text is dropped
    // Alt with a key that types: 0 then the scan code `value` (nothing when 0),
    // unless the press types something other than `base` (AltGr on layouts
    // that have it): then that text, as the character it is.
    kAlt,
    kBreak,
    kToggleFullscreen,
  } kind = kNone;
  uint8_t value = 0;  // the key byte, or the scan code
  // kAlt: the character the key types without modifiers; 0 when Shift is held
  // (any one ASCII character is then the key's own).
  char base = 0;
};

// Returns the action of a key press; `scancode` tells Pause when Ctrl makes
// the display's key map call it something else (Break).
KeyAction MapKey(SDL_Keycode key, uint16_t mod, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN);

// Returns whether `utf8`, the text of an Alt press mapped to `alt`, is the
// key's own character (so the press is Alt+key), not an AltGr character.
bool IsAltKeyText(const KeyAction& alt, const char* utf8);

}  // namespace host
