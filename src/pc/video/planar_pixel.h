#pragma once

#include "pc/video/screen_size.h"

namespace pc {

// Returns the colour 0..15 of screen pixel (x, y) in four planes of
// kBytesPerRow-byte rows; `planes[p][i]` is byte i of plane p.
template <class FourPlanes>
int PlanarPixel(const FourPlanes& planes, int x, int y) {
  const unsigned offset = static_cast<unsigned>(y * kBytesPerRow + (x >> 3));
  const int bit = 7 - (x & 7);
  int c = 0;
  for (int p = 0; p < 4; ++p) c |= ((planes[p][offset] >> bit) & 1) << p;
  return c;
}

}  // namespace pc
