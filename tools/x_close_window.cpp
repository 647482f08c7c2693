// Asks a window to close as a window manager's close button does: sends
// WM_DELETE_WINDOW to the first window whose title contains NAME.
//
//   x_close_window NAME

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "x_window_search.h"

namespace {

// Windows may go away while the tree is walked: such errors only end that branch.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x_close_window NAME\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  XSetErrorHandler(IgnoreErrors);
  Window w = FindNamedWindow(d, DefaultRootWindow(d), argv[1], 3);
  if (!w) {
    XCloseDisplay(d);
    return 1;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
