#pragma once

namespace host {

// Where the 640x480 picture sits in a window: integer scale and top-left corner.
struct Layout {
  int scale = 1;
  int x = 0, y = 0;
};

// Returns the largest integer scale (at least 1) at which the picture fits w x h.
int FitScale(int w, int h);
// Returns the picture at its largest fitting scale, centred in a w x h window.
Layout CentreIn(int w, int h);
// Returns the screen pixel under window point (wx, wy), clamped to the screen.
void WindowToScreen(const Layout& layout, int wx, int wy, int* x, int* y);
// Returns the window point at the centre of screen pixel (x, y)'s block.
void ScreenToWindow(const Layout& layout, int x, int y, int* wx, int* wy);

}  // namespace host
