/*
 * Tracks an SDL window's size as the X server reports it. FollowWindowSize records the X window
 * and reads its current size, NoteWindowSizeEvent updates that size from ConfigureNotify events
 * for the window, and RealWindowSize returns it while a window is followed. Without X11 nothing is
 * ever known.
 */
#include "host/x11/window_size.h"

#ifdef TALVEX_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace host {

#ifdef TALVEX_HAVE_X11
namespace {
::Window followed = 0;
int real_w = 0, real_h = 0;
}  // namespace

void FollowWindowSize(SDL_Window* window) {
  // Cleared first, so that a failed lookup leaves nothing followed and RealWindowSize returning
  // false.
  followed = 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XWindowAttributes a;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return;
  followed = info.info.x11.window;
  real_w = a.width;
  real_h = a.height;
}

void NoteWindowSizeEvent(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (followed && x.type == ConfigureNotify && x.xconfigure.window == followed) {
    real_w = x.xconfigure.width;
    real_h = x.xconfigure.height;
  }
}

bool RealWindowSize(int* w, int* h) {
  if (!followed) return false;
  *w = real_w;
  *h = real_h;
  return true;
}
#else
void FollowWindowSize(SDL_Window*) {}
void NoteWindowSizeEvent(const SDL_Event&) {}
bool RealWindowSize(int*, int*) { return false; }
#endif

}  // namespace host
