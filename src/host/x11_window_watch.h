#pragma once

#include <SDL.h>

namespace host {

// Makes X errors about a window that no longer exists harmless: SDL may send
// its wake-up event to its window just after destroying it, and the X
// library's default answer to the error is to end the process. Other errors
// go to the handler that was there before. Does nothing without X11.
void ToleratePassingWindows();

// Watches `window` (on X11) for being destroyed by another program (such as
// `xdotool windowclose`): from then on X errors about it are harmless, and
// WatchedWindowGone() tells. Its X connection closed by the server (`xdotool
// windowkill`) is told the same way, instead of the X library ending the
// process with exit code 1. Needs SDL's window-system events (SDL_SYSWMEVENT)
// to be on; does nothing without X11.
void WatchWindow(SDL_Window* window);
// Notes an event from SDL: the X server's notice that the watched window was destroyed.
void NoteWindowSystemEvent(const SDL_Event& e);
// Returns whether the watched window was destroyed by another program, or its
// connection closed.
bool WatchedWindowGone();
// Returns whether the watched window's X connection was closed: nothing more
// may be asked of the display.
bool WatchedConnectionLost();

}  // namespace host
