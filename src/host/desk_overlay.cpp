/*
 * Draws the magnifier lens and readout panel over the window when the magnifier is on and its
 * panel has room, returning the panel's area or an empty rectangle.
 */
#include "host/desk_overlay.h"

#include "pc/vga.h"

namespace host {

DeskRect DrawDeskOverlay(const pc::Vga& vga, const DeskMagnifier& magnifier, DeskReadout readout,
                         const Layout& layout, const Target& t) {
  if (!magnifier.on()) return {};
  const DeskPanel panel =
      PlaceDeskPanel(layout, t.width, t.height, readout.x, readout.y, magnifier.zoom());
  if (panel.panel.empty()) return {};
  DrawDeskLens(vga, panel, readout.x, readout.y, t);
  readout.colour = vga.Pixel(readout.x, readout.y);
  DrawDeskReadout(DeskReadoutLines(readout), panel, t);
  return panel.panel;
}

}  // namespace host
