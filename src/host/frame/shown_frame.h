#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/frame/layout.h"
#include "host/frame/scaled_blit.h"
#include "pc/video/screen_size.h"

namespace pc {
class Vga;
}

namespace host {

// A rectangle of a window surface, in surface pixels.
struct SurfaceRect {
  int x, y, w, h;
};

// Where the mouse arrow is drawn: its tip on screen pixel (x, y), when visible.
struct ArrowState {
  bool visible = false;
  int x = 0, y = 0;
  bool operator==(const ArrowState&) const = default;
};

// Keeps what a window surface shows of the VGA screen and brings it up to date
// by converting only the spans of video memory that changed since: a rubber
// band touches a few per cent of the screen, and the rest need not be
// converted nor sent to the display again.
class ShownFrame {
 public:
  ShownFrame();

  // Forgets what the surface shows: the next Update paints all of it.
  void Invalidate() { valid_ = false; }
  // Notes that something else drew over `r` of the target since the last
  // Update: the next Update paints the picture there again.
  void Repaint(const SurfaceRect& r);

  // Paints into `target` what changed on `vga` and in `arrow` since the last
  // Update, at `layout` (the rest of the target black); returns the rectangles
  // of the target that changed, none when nothing did.
  const std::vector<SurfaceRect>& Update(const pc::Vga& vga, const ArrowState& arrow,
                                         const Layout& layout, const Target& target);

 private:
  // Changed plane bytes of rows first_row..last_row, columns first..end - 1.
  struct Box {
    int first_row, last_row, first, end;
  };

  // Takes over the screen's state and marks what changed; returns whether
  // everything is painted again (first update, new layout, target or colours).
  bool TakeOver(const pc::Vga& vga, const ArrowState& arrow, const Layout& layout,
                const Target& target);
  // Paints the marked spans and gathers them into boxes.
  void PaintMarked(const pc::Vga& vga, const Layout& layout, const Target& target);
  // Adds the painted boxes to the rectangles to send (one when there are too many).
  void CollectRects(const Layout& layout, const Target& target);
  // Marks bytes first..end - 1 of screen row `row` for painting, clipped to the row.
  void Mark(int row, int first, int end);
  // Marks the bytes whose planes differ from what is shown, and takes them over.
  void MarkChanges(const pc::Vga& vga);
  // Marks the bytes under the arrow.
  void MarkArrow(const ArrowState& arrow);
  void PaintSpan(const pc::Vga& vga, int row, int first, int end, const Layout& layout,
                 const Target& target);
  // Adds a painted span to the rectangles to send.
  void AddRect(int row, int first, int end);

  bool valid_ = false;
  std::array<std::vector<uint8_t>, 4> planes_;  // the planes as shown
  std::array<uint32_t, 16> colours_{};
  bool display_ = false;
  uint64_t version_ = 0;
  ArrowState arrow_;
  Layout layout_;
  Target target_{};
  std::vector<uint8_t> dirty_;  // per plane byte: to paint
  std::array<bool, pc::kScreenHeight> row_dirty_{};
  std::vector<Box> boxes_;
  std::vector<size_t> open_, next_open_;  // boxes that the next row may extend
  std::vector<SurfaceRect> rects_;
};

}  // namespace host
