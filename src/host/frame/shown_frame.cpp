/*
 * Keeps the window's picture current by repainting only what changed, using a copy of the planes
 * last shown, a dirty mark per plane byte and a dirty flag per row. Update runs TakeOver, which
 * picks a full repaint or marks bytes that differ and the arrow's old place, then marks the
 * arrow's new place, paints the marked spans with PaintSpan, groups them into boxes and draws the
 * arrow on top. It returns the window rectangles to send, or the whole target after a full
 * repaint.
 */
#include "host/frame/shown_frame.h"

#include <algorithm>
#include <cstring>

#include "host/frame/frame.h"
#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace host {

namespace {

// Changed bytes this close together are painted and sent as one span: a few
// bytes more to convert cost less than another rectangle to send.
constexpr int kMergeGap = 4;
// Past this many rectangles one rectangle around them all is sent instead.
constexpr size_t kMaxRects = 128;

bool SameLayout(const Layout& a, const Layout& b) {
  return a.scale == b.scale && a.x == b.x && a.y == b.y;
}

// Comparing the pixel pointer means a target at a new address forces a full repaint even at the
// same size.
bool SameTarget(const Target& a, const Target& b) {
  return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.pitch == b.pitch;
}

}  // namespace

ShownFrame::ShownFrame() {
  for (auto& p : planes_) p.assign(pc::kScreenPlaneBytes, 0);
  dirty_.assign(pc::kScreenPlaneBytes, 0);
}

// Clips the byte range to the row and drops rows off the screen, e.g. an arrow at x 635 asks for
// bytes 79..80 and gets byte 79 only; the row flag lets PaintMarked skip untouched rows.
void ShownFrame::Mark(int row, int first, int end) {
  first = std::max(first, 0);
  end = std::min(end, pc::kBytesPerRow);
  if (row < 0 || row >= pc::kScreenHeight || first >= end) return;
  std::memset(dirty_.data() + row * pc::kBytesPerRow + first, 1, end - first);
  row_dirty_[row] = true;
}

void ShownFrame::Repaint(const SurfaceRect& r) {
  if (!valid_ || r.w <= 0 || r.h <= 0) return;
  const int s = std::max(1, layout_.scale);
  // Window pixels become screen pixels, then bytes with an inclusive far end so blocks cut at
  // either edge are repainted: at scale 2 with layout.x 320, x 330 and w 20 give pixels 5..15 and
  // bytes 0..1.
  const int x0 = std::max(0, r.x - layout_.x) / s, x1 = std::max(0, r.x + r.w - layout_.x) / s;
  const int y0 = std::max(0, r.y - layout_.y) / s, y1 = std::max(0, r.y + r.h - layout_.y) / s;
  for (int row = y0; row <= y1; ++row) Mark(row, x0 / 8, x1 / 8 + 1);
}

void ShownFrame::MarkChanges(const pc::Vga& vga) {
  // Compared eight bytes at a time: a drag changes a few bytes of many rows.
  constexpr int kWord = 8;
  static_assert(pc::kScreenPlaneBytes % kWord == 0 && pc::kBytesPerRow % kWord == 0);
  for (int w = 0; w < pc::kScreenPlaneBytes; w += kWord) {
    bool same = true;
    for (int p = 0; p < 4; ++p) {
      uint64_t a, b;
      std::memcpy(&a, planes_[p].data() + w, kWord);
      std::memcpy(&b, vga.plane(p) + w, kWord);
      same &= a == b;
    }
    // Only a differing word is checked byte by byte and then copied into planes_, so later
    // compares are against what was painted; rows are whole words long, so a word lies in one row.
    if (same) continue;
    for (int i = w; i < w + kWord; ++i) {
      bool changed = false;
      for (int p = 0; p < 4; ++p) changed |= planes_[p][i] != vga.plane(p)[i];
      if (changed) dirty_[i] = 1;
    }
    for (int p = 0; p < 4; ++p) std::memcpy(planes_[p].data() + w, vga.plane(p) + w, kWord);
    row_dirty_[w / pc::kBytesPerRow] = true;
  }
}

void ShownFrame::MarkArrow(const ArrowState& arrow) {
  if (!arrow.visible) return;
  for (int row = arrow.y; row < arrow.y + kArrowHeight; ++row)
    Mark(row, arrow.x / 8, (arrow.x + kArrowWidth + 7) / 8);
}

void ShownFrame::PaintSpan(const pc::Vga& vga, int row, int first, int end, const Layout& layout,
                           const Target& target) {
  uint32_t pixels[pc::kScreenWidth];
  const int count = (end - first) * 8;
  // The span lies in one row, so its pixels fit the row-sized buffer; with the display off they
  // are black.
  if (display_)
    ConvertBytes(vga, colours_, row * pc::kBytesPerRow + first, end - first, pixels);
  else
    std::fill(pixels, pixels + count, 0u);
  const int s = std::max(1, layout.scale);
  const int y0 = std::max(0, layout.y + row * s);
  const int y1 = std::min(target.height, layout.y + (row + 1) * s);
  if (y0 >= y1) return;
  const int x_first = layout.x + first * 8 * s;
  const int x0 = std::max(0, x_first);
  const int x1 = std::min(target.width, x_first + count * s);
  if (x0 >= x1) return;
  uint32_t* line = target.pixels + y0 * target.pitch;
  if (s == 1) {
    std::memcpy(line + x0, pixels + (x0 - x_first), (x1 - x0) * sizeof(uint32_t));
  } else {
    for (int x = x0; x < x1; ++x) line[x] = pixels[(x - x_first) / s];
  }
  for (int y = y0 + 1; y < y1; ++y)
    std::memcpy(target.pixels + y * target.pitch + x0, line + x0, (x1 - x0) * sizeof(uint32_t));
}

void ShownFrame::AddRect(int row, int first, int end) {
  // A span exactly below one of the previous row's rectangles extends it.
  for (size_t i : open_) {
    Box& b = boxes_[i];
    // Only a span with exactly the same bytes directly below a box grows it; open_ holds boxes
    // from the last painted row, and the last_row check keeps clean rows between from joining
    // them.
    if (b.last_row == row - 1 && b.first == first && b.end == end) {
      b.last_row = row;
      next_open_.push_back(i);
      return;
    }
  }
  next_open_.push_back(boxes_.size());
  boxes_.push_back({row, row, first, end});
}

bool ShownFrame::TakeOver(const pc::Vga& vga, const ArrowState& arrow, const Layout& layout,
                          const Target& target) {
  const bool display = vga.display_enabled();
  std::array<uint32_t, 16> colours{};
  if (display) colours = ColourTable(vga);
  // colours stays all zero while the display is off, so palette changes then force no repaint;
  // turning the display back on does, and that full path copies the planes.
  const bool full = !valid_ || !SameLayout(layout, layout_) || !SameTarget(target, target_) ||
                    display != display_ || colours != colours_;
  display_ = display;
  colours_ = colours;
  if (full) {
    valid_ = true;
    layout_ = layout;
    target_ = target;
    if (display)
      for (int p = 0; p < 4; ++p)
        std::memcpy(planes_[p].data(), vga.plane(p), pc::kScreenPlaneBytes);
    for (int row = 0; row < pc::kScreenHeight; ++row) Mark(row, 0, pc::kBytesPerRow);
  } else {
    // Plane bytes are compared only when the Vga's version has moved since the last call; a moved
    // arrow marks its old place so the picture under it is repainted.
    if (display && vga.version() != version_) MarkChanges(vga);
    if (arrow != arrow_) MarkArrow(arrow_);
  }
  version_ = vga.version();
  return full;
}

void ShownFrame::PaintMarked(const pc::Vga& vga, const Layout& layout, const Target& target) {
  boxes_.clear();
  open_.clear();
  for (int row = 0; row < pc::kScreenHeight; ++row) {
    if (!row_dirty_[row]) continue;
    row_dirty_[row] = false;
    uint8_t* marks = dirty_.data() + row * pc::kBytesPerRow;
    int i = 0;
    while (i < pc::kBytesPerRow) {
      while (i < pc::kBytesPerRow && !marks[i]) ++i;
      if (i == pc::kBytesPerRow) break;
      int first = i, end = i + 1;
      // Marks up to kMergeGap bytes apart join one span: marks at 10 and 15 give bytes 10..15,
      // while 10 and 16 stay two spans.
      for (int j = end; j < pc::kBytesPerRow && j <= end + kMergeGap; ++j)
        if (marks[j]) end = j + 1;
      std::memset(marks + first, 0, end - first);
      PaintSpan(vga, row, first, end, layout, target);
      AddRect(row, first, end);
      i = end;
    }
    open_.swap(next_open_);
    next_open_.clear();
  }
}

void ShownFrame::CollectRects(const Layout& layout, const Target& target) {
  const int s = std::max(1, layout.scale);
  for (const Box& b : boxes_) {
    const int x0 = std::max(0, layout.x + b.first * 8 * s);
    const int x1 = std::min(target.width, layout.x + b.end * 8 * s);
    const int y0 = std::max(0, layout.y + b.first_row * s);
    const int y1 = std::min(target.height, layout.y + (b.last_row + 1) * s);
    if (x0 < x1 && y0 < y1) rects_.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (rects_.size() > kMaxRects) {
    int x0 = target.width, y0 = target.height, x1 = 0, y1 = 0;
    for (const SurfaceRect& r : rects_) {
      x0 = std::min(x0, r.x);
      y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.w);
      y1 = std::max(y1, r.y + r.h);
    }
    rects_.assign(1, {x0, y0, x1 - x0, y1 - y0});
  }
}

const std::vector<SurfaceRect>& ShownFrame::Update(const pc::Vga& vga, const ArrowState& arrow,
                                                   const Layout& layout, const Target& target) {
  rects_.clear();
  const bool full = TakeOver(vga, arrow, layout, target);
  // Whatever changes under the arrow hides part of it: it is drawn again.
  bool any = false;
  for (int row = 0; row < pc::kScreenHeight && !any; ++row) any = row_dirty_[row];
  // With nothing marked and the arrow unchanged there is nothing to paint, and the empty list is
  // returned.
  if (!any && arrow == arrow_) return rects_;
  MarkArrow(arrow);
  arrow_ = arrow;
  PaintMarked(vga, layout, target);
  if (arrow.visible) DrawArrow(arrow.x, arrow.y, layout, target);
  // After a full repaint every row was marked, so the borders are blacked out and the whole target
  // is reported.
  if (full) {
    FillAround(layout, target);
    rects_.push_back({0, 0, target.width, target.height});
  } else {
    CollectRects(layout, target);
  }
  return rects_;
}

}  // namespace host
