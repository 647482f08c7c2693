#pragma once

#include "host/desk_magnifier.h"
#include "host/desk_readout.h"

namespace host {

// Draws what the window adds over the picture for the desktop's sake, after
// the frame and never into video memory: the magnifier around the pointer at
// `readout`'s x, y with the readout under it (its colour is read here).
// Returns the window area drawn over, empty with the magnifier off.
DeskRect DrawDeskOverlay(const pc::Vga& vga, const DeskMagnifier& magnifier, DeskReadout readout,
                         const Layout& layout, const Target& t);

}  // namespace host
