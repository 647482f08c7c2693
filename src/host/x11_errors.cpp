/*
 * Keeps X errors about a destroyed window from ending the process. Handle drops BadWindow errors
 * from SendEvent and marks the watched window gone when an error names it, passing every other
 * error to the earlier handler. WatchWindow picks the X window under an SDL window and clears the
 * flag, and a DestroyNotify for that window also sets it. Without X11 the four functions are
 * empty.
 */
#include "host/x11_errors.h"

#ifdef TALVEX_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace host {

#ifdef TALVEX_HAVE_X11
namespace {

XErrorHandler previous = nullptr;
::Window watched = 0;
bool gone = false;

int Handle(Display* display, XErrorEvent* e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  // Any request about the watched window fails once someone else destroyed it.
  if (watched && e->resourceid == watched &&
      (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    gone = true;
    return 0;
  }
  return previous ? previous(display, e) : 0;
}

}  // namespace

void ToleratePassingWindows() {
  XErrorHandler current = XSetErrorHandler(Handle);
  // Keeps a repeat call from making Handle its own previous handler.
  if (current != Handle) previous = current;
}

void WatchWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  gone = false;
  watched = 0;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    watched = info.info.x11.window;
}

void NoteWindowSystemEvent(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (watched && x.type == DestroyNotify && x.xdestroywindow.window == watched) gone = true;
}

bool WatchedWindowGone() { return gone; }
#else
void ToleratePassingWindows() {}
void WatchWindow(SDL_Window*) {}
void NoteWindowSystemEvent(const SDL_Event&) {}
bool WatchedWindowGone() { return false; }
#endif

}  // namespace host
