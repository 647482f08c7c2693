#pragma once

#include <cstdint>

#include "host/frame/layout.h"

namespace host {

// A 32-bit pixel target: `pitch` pixels from one row to the next.
struct Target {
  uint32_t* pixels;
  int width, height, pitch;
};

// The mouse arrow's size in screen pixels, its tip at the top left.
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 17;

// Fills the target's pixels x0 <= x < x1, y0 <= y < y1 with `colour`, clipped to the target.
void FillRect(const Target& t, int x0, int y0, int x1, int y1, uint32_t colour);
// Blacks out the target around the picture at `layout`.
void FillAround(const Layout& layout, const Target& t);

// Copies the 640x480 frame into `target` at `layout`, each pixel a scale x scale
// block, clipped to the target; with `clear_around` the rest of the target turns black.
void ScaledBlit(const uint32_t* frame, const Layout& layout, const Target& target,
                bool clear_around);

// Draws the mouse arrow with its tip on screen pixel (x, y), scaled like the
// picture and clipped to the picture's area in the target.
void DrawArrow(int x, int y, const Layout& layout, const Target& target);

}  // namespace host
