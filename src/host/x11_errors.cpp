#include "host/x11_errors.h"

#ifdef TALVEX_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace host {

#ifdef TALVEX_HAVE_X11
namespace {

XErrorHandler previous = nullptr;

int Handle(Display* display, XErrorEvent* e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  return previous ? previous(display, e) : 0;
}

}  // namespace

void ToleratePassingWindows() {
  XErrorHandler current = XSetErrorHandler(Handle);
  if (current != Handle) previous = current;
}
#else
void ToleratePassingWindows() {}
#endif

}  // namespace host
