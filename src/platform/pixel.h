#pragma once

// Pixel access on the planes of the 640x480x16 screen, clipped to the screen.

#include <cstdint>

#include "pc/video/screen_size.h"
#include "platform/graph_state.h"

// Returns whether (x, y) lies on the screen.
inline bool OnScreen(int x, int y) { return x >= 0 && x <= pc::kMaxX && y >= 0 && y <= pc::kMaxY; }

// The four planes' first bytes, looked up once for a run of pixels.
struct PlanePointers {
  uint8_t* p[4];
};

// Returns the planes of the screen now.
inline PlanePointers ScreenPlanePointers() { return {{Plane(0), Plane(1), Plane(2), Plane(3)}}; }

// Sets pixel (x, y) of `planes` to `color` (copy) or flips its bits by `color`
// (xor); off-screen: nothing.
inline void Plot(const PlanePointers& planes, int x, int y, uint16_t color, bool xor_mode) {
  if (!OnScreen(x, y)) return;
  unsigned offset = static_cast<unsigned>(y * pc::kBytesPerRow + (x >> 3));
  uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
  for (int p = 0; p < 4; ++p) {
    uint8_t& b = planes.p[p][offset];
    bool on = (color >> p) & 1;
    if (xor_mode) {
      if (on) b ^= mask;
    } else if (on) {
      b |= mask;
    } else {
      b &= static_cast<uint8_t>(~mask);
    }
  }
}

// Sets pixel (x, y) of the screen to `color` (copy) or flips its bits by `color` (xor).
inline void Plot(int x, int y, uint16_t color, bool xor_mode) {
  Plot(ScreenPlanePointers(), x, y, color, xor_mode);
}
