#pragma once

// The page's input events as page.js queues them, and the SDL events the
// window would get for them: the page's input goes through the window's own
// translation (host/window_input.h).

#include <SDL.h>

namespace web {

// The page's events, as page.js queues them.
enum EventKind {
  kNoEvent = 0,
  kMotion = 1,      // x, y (canvas pixels)
  kButtonDown = 2,  // x, y, SDL button
  kButtonUp = 3,
  kWheel = 4,    // notches (positive: away from the user)
  kKeyDown = 5,  // SDL keycode, SDL modifiers, SDL scancode, repeat
  kText = 6,     // text
  kFocusLost = 7,
  kEnd = 8,  // another picture replaces this one
};

// Returns the SDL event the window would get for the page's event `kind`
// with its fields `f` (4) and `text`.
SDL_Event ToSdl(int kind, const int* f, const char* text);

}  // namespace web
