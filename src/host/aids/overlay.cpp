/*
 * Draws the magnifier and its readout over a finished frame, and takes them back before the next
 * update; AidOverlay keeps the drawn area from Draw until TakeBack repaints it.
 */
#include "host/aids/overlay.h"

#include "pc/video/vga.h"

namespace host {

AidRect DrawAidOverlay(const pc::Vga& vga, const Magnifier& magnifier, Readout readout,
                       const Layout& layout, const Target& t,
                       std::span<const ScreenArea> keep_clear) {
  if (!magnifier.on()) return {};
  const AidPanel panel =
      PlaceAidPanel(layout, t.width, t.height, readout.x, readout.y, magnifier.zoom(), keep_clear);
  if (panel.panel.empty()) return {};
  DrawLens(vga, panel, readout.x, readout.y, t);
  // The colour index comes from video memory at the pointer's pixel, replacing any value the
  // caller passed.
  readout.colour = vga.Pixel(readout.x, readout.y);
  DrawReadout(ReadoutLines(readout), panel, t);
  return panel.panel;
}

AidRect AidOverlay::TakeBack(ShownFrame& shown, const Target& t) {
  const AidRect r = drawn_;
  // Cleared first, so a second TakeBack without a Draw in between repaints nothing.
  drawn_ = {};
  if (r.empty()) return r;
  // Black is what the window shows outside the picture; the frame paints the
  // picture's part again.
  FillRect(t, r.x, r.y, r.x + r.w, r.y + r.h, 0);
  shown.Repaint({r.x, r.y, r.w, r.h});
  return r;
}

AidRect AidOverlay::Draw(const pc::Vga& vga, const Magnifier& magnifier, const Readout& readout,
                         const Layout& layout, const Target& t,
                         std::span<const ScreenArea> keep_clear) {
  // An empty result is stored too, so the next TakeBack repaints nothing.
  drawn_ = DrawAidOverlay(vga, magnifier, readout, layout, t, keep_clear);
  return drawn_;
}

}  // namespace host
