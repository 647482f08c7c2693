#include "host/aids/overlay.h"

#include "pc/vga.h"

namespace host {

DeskRect DrawDeskOverlay(const pc::Vga& vga, const DeskMagnifier& magnifier, DeskReadout readout,
                         const Layout& layout, const Target& t,
                         std::span<const DeskScreenArea> keep_clear) {
  if (!magnifier.on()) return {};
  const DeskPanel panel =
      PlaceDeskPanel(layout, t.width, t.height, readout.x, readout.y, magnifier.zoom(), keep_clear);
  if (panel.panel.empty()) return {};
  DrawDeskLens(vga, panel, readout.x, readout.y, t);
  readout.colour = vga.Pixel(readout.x, readout.y);
  DrawDeskReadout(DeskReadoutLines(readout), panel, t);
  return panel.panel;
}

DeskRect DeskOverlay::TakeBack(ShownFrame& shown, const Target& t) {
  const DeskRect r = drawn_;
  drawn_ = {};
  if (r.empty()) return r;
  // Black is what the window shows outside the picture; the frame paints the
  // picture's part again.
  FillRect(t, r.x, r.y, r.x + r.w, r.y + r.h, 0);
  shown.Repaint({r.x, r.y, r.w, r.h});
  return r;
}

DeskRect DeskOverlay::Draw(const pc::Vga& vga, const DeskMagnifier& magnifier,
                           const DeskReadout& readout, const Layout& layout, const Target& t,
                           std::span<const DeskScreenArea> keep_clear) {
  drawn_ = DrawDeskOverlay(vga, magnifier, readout, layout, t, keep_clear);
  return drawn_;
}

}  // namespace host
