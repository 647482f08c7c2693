#pragma once

// Finds a window by its title, for the X11 measuring and test tools.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

// Returns the first window under `w` (searching `depth` levels) whose title
// contains `name`, or 0.
inline Window FindNamedWindow(Display* d, Window w, const char* name, int depth) {
  char* title = nullptr;
  if (XFetchName(d, w, &title) && title) {
    bool match = std::strstr(title, name) != nullptr;
    XFree(title);
    if (match) return w;
  }
  if (depth == 0) return 0;
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = FindNamedWindow(d, kids[i], name, depth - 1);
  if (kids) XFree(kids);
  return found;
}
