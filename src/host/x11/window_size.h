#pragma once

#include <SDL.h>

namespace host {

// The size a window really has on X11, from the X server's own word
// (ConfigureNotify): without a window manager, full screen is asked for but
// never given, and SDL takes the window for as large as the screen.

// Starts following `window`'s real size. Needs SDL's window-system events
// (SDL_SYSWMEVENT) to be on; does nothing without X11.
void FollowWindowSize(SDL_Window* window);
// Notes an event from SDL: the X server's word on the followed window's size.
void NoteWindowSizeEvent(const SDL_Event& e);
// Returns (in w, h) the followed window's real size; false when it is not known.
bool RealWindowSize(int* w, int* h);

}  // namespace host
