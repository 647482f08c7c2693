#pragma once

// One watch over a window on X11 for every window of the project (talvex's
// and talvex-clip's view): given its calls as StartVideo is given SDL's.

#include <SDL.h>

struct SDL_SysWMinfo;

namespace host {

// Xlib's calls that the watch makes (x11_window_watch.cpp).
struct XlibCalls;

// Returns Xlib's calls linked into the program; nullptr when built without X11.
const XlibCalls* LinkedXlib();
// Returns the calls of the X library that SDL loaded (talvex-clip's view,
// whose SDL is loaded on demand); nullptr when none is loaded.
const XlibCalls* LoadedXlib();

// The calls that watching a window takes: SDL's and Xlib's, those linked into
// the program or those loaded on demand.
struct WindowWatchCalls {
  SDL_bool (*window_wm_info)(SDL_Window*, SDL_SysWMinfo*);  // SDL_GetWindowWMInfo
  decltype(&::SDL_EventState) event_state;
  const XlibCalls* xlib;  // nullptr: no X11, nothing is watched
};

// Makes X errors about a window that no longer exists harmless: SDL may send
// its wake-up event to its window just after destroying it, and the X
// library's default answer to the error is to end the process. Other errors
// go to the handler that was there before. Does nothing without `xlib`.
void ToleratePassingWindows(const XlibCalls* xlib);

// Watches `window` (on X11) for being destroyed by another program (such as
// `xdotool windowclose`): from then on X errors about it are harmless, and
// WatchedWindowGone() tells. Its X connection closed by the server (`xdotool
// windowkill`) is told the same way and calls `on_connection_lost`, instead
// of the X library ending the process with exit code 1. Turns on SDL's
// window-system events (SDL_SYSWMEVENT); does nothing off X11.
void WatchWindow(const WindowWatchCalls& calls, SDL_Window* window, void (*on_connection_lost)());
// Notes an event from SDL: the X server's notice that the watched window was destroyed.
void NoteWindowSystemEvent(const SDL_Event& e);
// Returns whether the watched window was destroyed by another program, or its
// connection closed.
bool WatchedWindowGone();
// Returns whether the watched window's X connection was closed: nothing more
// may be asked of the display.
bool WatchedConnectionLost();

}  // namespace host
