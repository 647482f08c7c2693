#include "host/x11_window_watch.h"

#include "host/window_wake.h"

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
bool lost = false;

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

// The connection is lost: said nowhere, the run ends as a closed window ends it.
int QuietIoError(Display*) { return 0; }

// Returning instead of exiting leaves the display dead: its calls do nothing.
// SDL's wait for events would go on forever: the wake-up event ends it.
void NoteLostConnection(Display*, void*) {
  lost = true;
  gone = true;
  WakeWindow();
}

}  // namespace

void ToleratePassingWindows() {
  XErrorHandler current = XSetErrorHandler(Handle);
  if (current != Handle) previous = current;
}

void WatchWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  gone = lost = false;
  watched = 0;
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  XSetIOErrorHandler(QuietIoError);
  XSetIOErrorExitHandler(info.info.x11.display, NoteLostConnection, nullptr);
}

void NoteWindowSystemEvent(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (watched && x.type == DestroyNotify && x.xdestroywindow.window == watched) gone = true;
}

bool WatchedWindowGone() { return gone; }
bool WatchedConnectionLost() { return lost; }
#else
void ToleratePassingWindows() {}
void WatchWindow(SDL_Window*) {}
void NoteWindowSystemEvent(const SDL_Event&) {}
bool WatchedWindowGone() { return false; }
bool WatchedConnectionLost() { return false; }
#endif

}  // namespace host
