#include <algorithm>
#include <cstdlib>

#include "pc/machine.h"
#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/pixel.h"

namespace {

// Sets screen row y from left to right (both on the screen) to `color`, or
// flips its bits by `color`, a byte at a time.
void SpanRow(const PlanePointers& planes, int y, int left, int right, uint16_t color,
             bool xor_mode) {
  int first = left >> 3, last = right >> 3;
  uint8_t lmask = static_cast<uint8_t>(0xFF >> (left & 7));
  uint8_t rmask = static_cast<uint8_t>(0xFF << (7 - (right & 7)));
  for (int p = 0; p < 4; ++p) {
    uint8_t* b = planes.p[p] + y * pc::kBytesPerRow;
    bool on = (color >> p) & 1;
    if (xor_mode && !on) continue;
    auto apply = [on, xor_mode](uint8_t& v, uint8_t mask) {
      if (xor_mode)
        v ^= mask;
      else
        v = on ? static_cast<uint8_t>(v | mask) : static_cast<uint8_t>(v & ~mask);
    };
    if (first == last) {
      apply(b[first], lmask & rmask);
      continue;
    }
    apply(b[first], lmask);
    for (int i = first + 1; i < last; ++i) apply(b[i], 0xFF);
    apply(b[last], rmask);
  }
}

// A one-pixel Bresenham line, end points included. The line is always walked
// from the end with the smaller major coordinate, so that a line and its
// reverse cover the same pixels.
void DrawLine(int x1, int y1, int x2, int y2, uint16_t color, bool xor_mode) {
  const PlanePointers planes = ScreenPlanePointers();
  int dx = std::abs(x2 - x1);
  int dy = std::abs(y2 - y1);
  if (dy == 0) {
    // A row: the pixels between the ends, clipped, a byte at a time.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), pc::kMaxX);
    if (y1 >= 0 && y1 <= pc::kMaxY && left <= right)
      SpanRow(planes, y1, left, right, color, xor_mode);
    return;
  }
  if (dx >= dy) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int step = y2 >= y1 ? 1 : -1;
    int err = dx / 2;
    for (int x = x1, y = y1; x <= x2; ++x) {
      Plot(planes, x, y, color, xor_mode);
      err -= dy;
      if (err < 0) {
        y += step;
        err += dx;
      }
    }
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int step = x2 >= x1 ? 1 : -1;
    int err = dy / 2;
    for (int y = y1, x = x1; y <= y2; ++y) {
      Plot(planes, x, y, color, xor_mode);
      err -= dx;
      if (err < 0) {
        x += step;
        err += dy;
      }
    }
  }
}

}  // namespace

void PutPixel(int16_t x, int16_t y, uint16_t color) {
  RequireGraphics();
  Plot(x, y, color & 15, false);
  ScreenTouched();
}

uint16_t GetPixel(int16_t x, int16_t y) {
  RequireGraphics();
  if (!OnScreen(x, y)) return 0;
  return static_cast<uint16_t>(pc::Pc().vga().Pixel(x, y));
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  DrawLine(x1, y1, x2, y2, Graph.Color, Graph.WriteMode == XORPut);
  ScreenTouched();
}

void LineTo(int16_t x, int16_t y) {
  RequireGraphics();
  DrawLine(Graph.CurX, Graph.CurY, x, y, Graph.Color, Graph.WriteMode == XORPut);
  Graph.CurX = x;
  Graph.CurY = y;
  ScreenTouched();
}

void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  RequireGraphics();
  int left = std::max<int>(std::min(x1, x2), 0);
  int right = std::min<int>(std::max(x1, x2), pc::kMaxX);
  int top = std::max<int>(std::min(y1, y2), 0);
  int bottom = std::min<int>(std::max(y1, y2), pc::kMaxY);
  // The empty pattern fills with the background; every other pattern is drawn solid.
  uint16_t color = Graph.FillPattern == 0 ? Graph.BkColor : Graph.FillColor;
  const PlanePointers planes = ScreenPlanePointers();
  for (int y = top; y <= bottom && left <= right; ++y)
    SpanRow(planes, y, left, right, color, false);
  ScreenTouched();
}
