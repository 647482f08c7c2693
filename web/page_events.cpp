/*
 * Builds the SDL event the native window would get for each kind of event the page queues, so the
 * page's input can go through the window's own translation. The event starts zeroed, and only the
 * fields its kind uses are filled from `f` or `text`.
 */
#include "web/page_events.h"

#include <cstdint>
#include <cstdio>

namespace web {

SDL_Event ToSdl(int kind, const int* f, const char* text) {
  SDL_Event e{};
  switch (kind) {
    case kMotion:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = f[0];
      e.motion.y = f[1];
      break;
    case kButtonDown:
    case kButtonUp:
      e.type = kind == kButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.x = f[0];
      e.button.y = f[1];
      // The SDL button number is cut to the event's one byte.
      e.button.button = static_cast<uint8_t>(f[2]);
      break;
    case kWheel:
      e.type = SDL_MOUSEWHEEL;
      // Notches stay signed as the page sends them, and SDL_MOUSEWHEEL_NORMAL marks them as not
      // flipped.
      e.wheel.y = f[0];
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case kKeyDown:
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = f[0];
      e.key.keysym.mod = static_cast<uint16_t>(f[1]);
      e.key.keysym.scancode = static_cast<SDL_Scancode>(f[2]);
      e.key.repeat = static_cast<uint8_t>(f[3]);
      break;
    case kText:
      e.type = SDL_TEXTINPUT;
      // "%s" through snprintf cuts text longer than the event's buffer and always ends it with a
      // zero.
      std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
      break;
    case kEnd:
      e.type = SDL_QUIT;
      break;
    case kFocusLost:
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    // An unknown kind, kNoEvent included, returns the zeroed event with type 0.
    default:
      break;
  }
  return e;
}

}  // namespace web
