#include "host/aids/magnifier.h"

#include <algorithm>
#include <array>

#include "host/frame/frame.h"
#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace host {

namespace {

constexpr int kZooms[] = {0, 4, 8, 16};
constexpr int kSteps = 4;
// Screen pixels across the lens at each zoom: about 170 panel pixels wide.
constexpr int kCells[] = {0, 41, 21, 11};
constexpr int kGridFrom = 8;
constexpr int kMargin = 8;          // panel pixels between the panel and the window's edge
constexpr int kReadoutHeight = 22;  // two 8-pixel lines with room around them
// The readout's longest line ("639,479  colour 15") with room around it: a
// lens with fewer cells never makes the panel narrower.
constexpr int kReadoutWidth = 20 * 8 + 4;

int StepOf(int zoom) {
  for (int i = 0; i < kSteps; ++i)
    if (kZooms[i] == zoom) return i;
  return -1;
}

}  // namespace

bool AidRect::Overlaps(const AidRect& o) const {
  return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
}

int Magnifier::zoom() const { return kZooms[step_]; }

void Magnifier::Turn(int notches) { step_ = std::clamp(step_ + notches, 0, kSteps - 1); }

AidPanel PlaceAidPanel(const Layout& layout, int win_w, int win_h, int px, int py, int zoom,
                       std::span<const ScreenArea> keep_clear) {
  const int step = StepOf(zoom);
  if (step <= 0) return {};
  const int u = std::max(1, layout.scale);
  const int m = kMargin * u;
  // The pointer's pixel and its arrow must stay in sight.
  const AidRect pointer{layout.x + px * u, layout.y + py * u, kArrowWidth * u, kArrowHeight * u};
  const int wx = pointer.x + u / 2, wy = pointer.y + u / 2;
  auto clear = [&](const AidRect& c) {
    if (c.x < 0 || c.y < 0 || c.x + c.w > win_w || c.y + c.h > win_h || c.Overlaps(pointer))
      return false;
    for (const ScreenArea& a : keep_clear) {
      const AidRect box{layout.x + a.x1 * u, layout.y + a.y1 * u, (a.x2 - a.x1 + 1) * u,
                        (a.y2 - a.y1 + 1) * u};
      if (c.Overlaps(box)) return false;
    }
    return true;
  };
  // Fewer cells only where no corner has room: the middle cell stays the pointer's.
  for (int cells = kCells[step]; cells >= 1; cells -= 2) {
    const int lens = cells * zoom * u;
    const int w = std::max(lens, kReadoutWidth * u) + 2 * u;
    const int h = lens + kReadoutHeight * u + 3 * u;  // border, lens, rule, readout, border
    const int far_x = wx < win_w / 2 ? win_w - m - w : m;
    const int far_y = wy < win_h / 2 ? win_h - m - h : m;
    const int near_x = far_x == m ? win_w - m - w : m;
    const int near_y = far_y == m ? win_h - m - h : m;
    const std::array<AidRect, 4> corners = {
        AidRect{far_x, far_y, w, h}, AidRect{far_x, near_y, w, h}, AidRect{near_x, far_y, w, h},
        AidRect{near_x, near_y, w, h}};
    for (const AidRect& c : corners) {
      if (!clear(c)) continue;
      AidPanel p;
      p.unit = u;
      p.cells = cells;
      p.cell = zoom * u;
      p.grid = zoom >= kGridFrom;
      p.panel = c;
      p.lens = {c.x + u, c.y + u, lens, lens};
      p.readout = {c.x + u, c.y + 2 * u + lens, w - 2 * u, kReadoutHeight * u};
      return p;
    }
  }
  return AidPanel{};
}

void DrawLens(const pc::Vga& vga, const AidPanel& p, int px, int py, const Target& t) {
  const AidRect& b = p.panel;
  // PlaceAidPanel keeps the panel inside the window; any other is not drawn.
  if (b.empty() || b.x < 0 || b.y < 0 || b.x + b.w > t.width || b.y + b.h > t.height) return;
  const int u = p.unit;
  // Frame and the rule between lens and readout.
  FillRect(t, b.x, b.y, b.x + b.w, b.y + u, kAidFrameColour);
  FillRect(t, b.x, b.y + b.h - u, b.x + b.w, b.y + b.h, kAidFrameColour);
  FillRect(t, b.x, b.y, b.x + u, b.y + b.h, kAidFrameColour);
  FillRect(t, b.x + b.w - u, b.y, b.x + b.w, b.y + b.h, kAidFrameColour);
  FillRect(t, p.lens.x, p.lens.y + p.lens.h, p.readout.x + p.readout.w, p.lens.y + p.lens.h + u,
           kAidFrameColour);
  // Beside a lens of few cells, narrower than the readout: the panel's own black.
  FillRect(t, p.lens.x + p.lens.w, p.lens.y, b.x + b.w - u, p.lens.y + p.lens.h, kAidBackColour);

  // While the display is off the window shows black, and so does the lens.
  const bool shown = vga.display_enabled();
  const std::array<uint32_t, 16> colours = ColourTable(vga);
  const int half = p.cells / 2;
  const int line = p.grid ? u : 0;
  for (int row = 0; row < p.cells; ++row) {
    const int sy = py - half + row;
    const int y0 = p.lens.y + row * p.cell;
    FillRect(t, p.lens.x, y0, p.lens.x + p.lens.w, y0 + line, kAidGridColour);
    // One window row of cells, then copies of it down to the cell's bottom.
    uint32_t* first = t.pixels + (y0 + line) * t.pitch + p.lens.x;
    uint32_t* out = first;
    for (int col = 0; col < p.cells; ++col) {
      const int sx = px - half + col;
      uint32_t c = kAidGridColour;  // off the screen: nothing to magnify
      if (sx >= 0 && sx < pc::kScreenWidth && sy >= 0 && sy < pc::kScreenHeight)
        c = shown ? colours[vga.Pixel(sx, sy)] : 0;
      out = std::fill_n(out, line, kAidGridColour);
      out = std::fill_n(out, p.cell - line, c);
    }
    for (int y = y0 + line + 1; y < y0 + p.cell; ++y)
      std::copy(first, out, t.pixels + y * t.pitch + p.lens.x);
  }

  // The pointer's pixel: a white line just around its cell, a black one outside it.
  const int cx = p.lens.x + half * p.cell + line, cy = p.lens.y + half * p.cell + line;
  const int cw = p.cell - line;
  for (int ring = 1; ring <= 2; ++ring) {
    const uint32_t c = ring == 1 ? kAidFrameColour : kAidBackColour;
    const int x0 = cx - ring * u, y0 = cy - ring * u, x1 = cx + cw + ring * u,
              y1 = cy + cw + ring * u;
    FillRect(t, x0, y0, x1, y0 + u, c);
    FillRect(t, x0, y1 - u, x1, y1, c);
    FillRect(t, x0, y0, x0 + u, y1, c);
    FillRect(t, x1 - u, y0, x1, y1, c);
  }
}

}  // namespace host
