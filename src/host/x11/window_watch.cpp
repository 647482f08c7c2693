/*
 * Watches one X11 window through Xlib calls that are either linked in or looked up in an X library
 * already loaded. WatchWindow records the X window and turns on SDL's window-system events. It
 * installs an error handler that swallows errors about that window and about SendEvent to vanished
 * windows. It also installs I/O error handlers so that a lost connection sets the flags and calls
 * the given callback. NoteWindowSystemEvent marks the window gone on its DestroyNotify, and the
 * queries read the file-scope flags.
 */
#include "host/x11/window_watch.h"

#ifdef TALVEX_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#endif

namespace host {

#ifdef TALVEX_HAVE_X11
// The pointer types match Xlib's own functions, so linked calls and calls found by dlsym are used
// alike.
struct XlibCalls {
  decltype(&::XSetErrorHandler) set_error_handler;
  decltype(&::XSetIOErrorHandler) set_io_error_handler;
  // nullptr: an X library without it; a lost connection then ends the
  // process once `on_connection_lost` returns.
  decltype(&::XSetIOErrorExitHandler) set_io_error_exit_handler;
};

namespace {

// Holds the handler found before Handle was installed; errors that Handle does not swallow go to
// it.
XErrorHandler previous = nullptr;
::Window watched = 0;
bool gone = false;
bool lost = false;
void (*on_lost)() = nullptr;

int Handle(Display* display, XErrorEvent* e) {
  const bool about_window = e->error_code == BadWindow || e->error_code == BadDrawable;
  // Any request about the watched window fails once someone else destroyed it.
  if (about_window && watched && e->resourceid == watched) {
    gone = true;
    return 0;
  }
  // A BadWindow or BadDrawable error from SendEvent is dropped whatever window it names.
  if (about_window && e->request_code == X_SendEvent) return 0;
  return previous ? previous(display, e) : 0;
}

void NoteLostConnection() {
  lost = true;
  gone = true;
  if (on_lost) on_lost();
}

// The connection is lost: said nowhere, the run ends as a closed window ends it.
int QuietIoError(Display*) { return 0; }
int LostIoError(Display*) {
  NoteLostConnection();
  return 0;
}
// Returning instead of exiting leaves the display dead: its calls do nothing.
void LostConnectionExit(Display*, void*) { NoteLostConnection(); }

}  // namespace

const XlibCalls* LinkedXlib() {
  static const XlibCalls linked = {XSetErrorHandler, XSetIOErrorHandler, XSetIOErrorExitHandler};
  return &linked;
}

const XlibCalls* LoadedXlib() {
  // RTLD_NOLOAD only finds a library already in the process and never loads one; the handle is
  // kept open.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (x11 == nullptr) return nullptr;
  static XlibCalls loaded;
  loaded.set_error_handler =
      reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
  loaded.set_io_error_handler =
      reinterpret_cast<decltype(&XSetIOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
  loaded.set_io_error_exit_handler =
      reinterpret_cast<decltype(&XSetIOErrorExitHandler)>(dlsym(x11, "XSetIOErrorExitHandler"));
  // The exit-handler setter may be missing; the other two setters are required.
  const bool complete = loaded.set_error_handler && loaded.set_io_error_handler;
  return complete ? &loaded : nullptr;
}

void ToleratePassingWindows(const XlibCalls* xlib) {
  if (!xlib) return;
  XErrorHandler current = xlib->set_error_handler(Handle);
  // A repeat call gets Handle back, and leaving previous unchanged then keeps Handle from calling
  // itself.
  if (current != Handle) previous = current;
}

void WatchWindow(const WindowWatchCalls& calls, SDL_Window* window, void (*on_connection_lost)()) {
  // The flags are reset before any early return, so a window that cannot be watched reports
  // neither gone nor lost.
  gone = lost = false;
  watched = 0;
  if (!calls.xlib) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!calls.window_wm_info(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  on_lost = on_connection_lost;
  calls.event_state(SDL_SYSWMEVENT, SDL_ENABLE);
  ToleratePassingWindows(calls.xlib);
  // With an exit handler, the I/O handler returns quietly and LostConnectionExit notes the loss.
  // Without one, LostIoError notes it, and the process still ends once it returns.
  if (calls.xlib->set_io_error_exit_handler) {
    calls.xlib->set_io_error_handler(QuietIoError);
    calls.xlib->set_io_error_exit_handler(info.info.x11.display, LostConnectionExit, nullptr);
  } else {
    calls.xlib->set_io_error_handler(LostIoError);
  }
}

void NoteWindowSystemEvent(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (watched && x.type == DestroyNotify && x.xdestroywindow.window == watched) gone = true;
}

bool WatchedWindowGone() { return gone; }
bool WatchedConnectionLost() { return lost; }
#else
const XlibCalls* LinkedXlib() { return nullptr; }
const XlibCalls* LoadedXlib() { return nullptr; }
void ToleratePassingWindows(const XlibCalls*) {}
void WatchWindow(const WindowWatchCalls&, SDL_Window*, void (*)()) {}
void NoteWindowSystemEvent(const SDL_Event&) {}
bool WatchedWindowGone() { return false; }
bool WatchedConnectionLost() { return false; }
#endif

}  // namespace host
