#pragma once

#include <cstdint>
#include <span>

#include "host/frame/layout.h"
#include "host/frame/scaled_blit.h"

namespace pc {
class Vga;
}

namespace host {

// A rectangle of window pixels; empty when w or h is 0.
struct AidRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  // Returns whether the two rectangles share a pixel.
  bool Overlaps(const AidRect& o) const;
};

// The window's magnifier, turned on and zoomed by the mouse wheel: up from
// off to 4x, 8x and 16x, where it stays; down back to off, where it stays (a
// touchpad's burst of notches never spins it round). The program never sees
// the wheel.
class Magnifier {
 public:
  // Returns the zoom: 0 while off, else 4, 8 or 16.
  int zoom() const;
  bool on() const { return step_ != 0; }
  // Turns the wheel by `notches`: positive ones step towards 16x, negative back.
  void Turn(int notches);

 private:
  int step_ = 0;
};

// A rectangle of screen pixels with inclusive corners, as the program's boxes
// are given: the magnifier stays off it.
struct ScreenArea {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

// Where the magnifier sits in the window: the whole panel, the lens inside it
// and the readout area under the lens. All sizes grow with the picture's scale.
struct AidPanel {
  AidRect panel, lens, readout;
  int cell = 0;   // window pixels per magnified screen pixel
  int cells = 0;  // screen pixels across the lens (odd: the pointer's is the middle one)
  int unit = 1;   // window pixels per panel pixel (the picture's scale)
  bool grid = false;
};

// Returns the panel for `zoom` with the pointer on screen pixel (px, py) in a
// win_w x win_h window: in the corner away from the pointer, never over the
// pointer's pixel or its arrow, nor over any of the `keep_clear` areas (the
// program's boxes, whether open or not). Where no corner has room for the
// whole lens, the lens shows fewer cells. Its rectangles are empty when no
// corner is free even for one cell.
AidPanel PlaceAidPanel(const Layout& layout, int win_w, int win_h, int px, int py, int zoom,
                       std::span<const ScreenArea> keep_clear = {});

// Draws the panel's frame and lens: the screen around (px, py) as the program
// drew it, each pixel a cell, a grid from 8x, the middle cell framed.
void DrawLens(const pc::Vga& vga, const AidPanel& panel, int px, int py, const Target& t);

// Colours of the panel, fixed so that tests can find them.
constexpr uint32_t kAidGridColour = 0x808080;
constexpr uint32_t kAidFrameColour = 0xFFFFFF;
constexpr uint32_t kAidBackColour = 0x000000;

}  // namespace host
