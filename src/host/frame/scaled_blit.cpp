/*
 * Draws into a 32-bit target: ScaledBlit copies the 640x480 frame as scale x scale blocks clipped
 * to the target, FillRect fills clipped rectangles and FillAround uses it to black out the
 * borders, and DrawArrow paints the mouse arrow from a character grid as scaled blocks.
 */
#include "host/frame/scaled_blit.h"

#include <algorithm>
#include <cstring>

#include "host/frame/frame.h"
#include "pc/video/screen_size.h"

namespace host {

namespace {

// The arrow, tip at the top left: B black outline, W white, '.' see-through.
constexpr const char* kArrow[] = {
    "B..........", "BB.........", "BWB........", "BWWB.......", "BWWWB......", "BWWWWB.....",
    "BWWWWWB....", "BWWWWWWB...", "BWWWWWWWB..", "BWWWWWWWWB.", "BWWWWWBBBBB", "BWWBWWB....",
    "BWB.BWWB...", "BB..BWWB...", "B....BWWB..", ".....BWWB..", "......BB...",
};
static_assert(sizeof(kArrow) / sizeof(kArrow[0]) == kArrowHeight);

}  // namespace

void FillRect(const Target& t, int x0, int y0, int x1, int y1, uint32_t colour) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, t.width);
  y1 = std::min(y1, t.height);
  if (x0 >= x1) return;  // wholly left or right of a small target
  for (int y = y0; y < y1; ++y)
    std::fill(t.pixels + y * t.pitch + x0, t.pixels + y * t.pitch + x1, colour);
}

void FillAround(const Layout& layout, const Target& t) {
  const int s = std::max(1, layout.scale);
  const int bottom = layout.y + pc::kScreenHeight * s;
  // The four bands are top and bottom across the full width, then left and right between them, so
  // no pixel is filled twice.
  FillRect(t, 0, 0, t.width, layout.y, 0);
  FillRect(t, 0, bottom, t.width, t.height, 0);
  FillRect(t, 0, layout.y, layout.x, bottom, 0);
  FillRect(t, layout.x + pc::kScreenWidth * s, layout.y, t.width, bottom, 0);
}

void ScaledBlit(const uint32_t* frame, const Layout& layout, const Target& target,
                bool clear_around) {
  const int s = std::max(1, layout.scale);
  const int left = std::max(0, layout.x);
  const int right = std::min(target.width, layout.x + pc::kScreenWidth * s);
  const int top = std::max(0, layout.y);
  const int bottom = std::min(target.height, layout.y + pc::kScreenHeight * s);
  if (clear_around) FillAround(layout, target);
  if (left >= right || top >= bottom) return;
  // Starting at the screen row that holds the target's top skips rows above it, e.g. layout.y of
  // -20 at scale 1 starts at row 20.
  for (int sy = (top - layout.y) / s; sy < pc::kScreenHeight; ++sy) {
    const int y0 = std::max(top, layout.y + sy * s);
    const int y1 = std::min(bottom, layout.y + (sy + 1) * s);
    if (y0 >= bottom) break;
    uint32_t* row = target.pixels + y0 * target.pitch;
    const uint32_t* src = frame + sy * pc::kScreenWidth;
    if (s == 1) {
      std::memcpy(row + left, src + (left - layout.x), (right - left) * sizeof(uint32_t));
    } else {
      const uint32_t* from = src + (left - layout.x) / s;
      // left_in_block counts target pixels still owed to the current source pixel: at scale 3 with
      // left 4 past layout.x, from starts at source pixel 1 with 3 - 1 = 2 pixels left.
      int left_in_block = s - (left - layout.x) % s;
      for (int x = left; x < right; ++x) {
        row[x] = *from;
        if (--left_in_block == 0) {
          ++from;
          left_in_block = s;
        }
      }
    }
    // The block's first target row is built once and copied to its other rows, which y1 cuts at
    // the target's bottom.
    for (int y = y0 + 1; y < y1; ++y)
      std::memcpy(target.pixels + y * target.pitch + left, row + left,
                  (right - left) * sizeof(uint32_t));
  }
}

void DrawArrow(int x, int y, const Layout& layout, const Target& target) {
  const int s = std::max(1, layout.scale);
  for (int r = 0; r < kArrowHeight; ++r) {
    for (int c = 0; c < kArrowWidth; ++c) {
      char k = kArrow[r][c];
      if (k == '.') continue;
      int sx = x + c, sy = y + r;
      // Arrow cells past the screen's right or bottom edge are dropped so the arrow stays off the
      // border; FillRect then clips to the target.
      if (sx >= pc::kScreenWidth || sy >= pc::kScreenHeight) continue;
      int px = layout.x + sx * s, py = layout.y + sy * s;
      FillRect(target, px, py, px + s, py + s, k == 'W' ? 0xFFFFFFu : 0u);
    }
  }
}

}  // namespace host
