#pragma once

#include "host/aids/magnifier.h"
#include "host/aids/readout.h"
#include "host/frame/shown_frame.h"

namespace host {

// Draws what the window adds over the picture for the desktop's sake, after
// the frame and never into video memory: the magnifier around the pointer at
// `readout`'s x, y with the readout under it (its colour is read here), off
// the `keep_clear` areas. Returns the window area drawn over, empty with the
// magnifier off.
DeskRect DrawDeskOverlay(const pc::Vga& vga, const DeskMagnifier& magnifier, DeskReadout readout,
                         const Layout& layout, const Target& t,
                         std::span<const DeskScreenArea> keep_clear = {});

// The overlay in a window whose frame is brought up to date piece by piece:
// it remembers where it drew, so that the picture comes back there when the
// overlay moves or goes.
class DeskOverlay {
 public:
  // Before the frame's update: blacks out what the last Draw covered and has
  // `shown` paint the picture there again; returns that area, empty when none.
  DeskRect TakeBack(ShownFrame& shown, const Target& t);
  // After the frame's update: draws the overlay; returns the area drawn.
  DeskRect Draw(const pc::Vga& vga, const DeskMagnifier& magnifier, const DeskReadout& readout,
                const Layout& layout, const Target& t,
                std::span<const DeskScreenArea> keep_clear = {});

 private:
  DeskRect drawn_;
};

}  // namespace host
