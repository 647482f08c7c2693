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
AidRect DrawAidOverlay(const pc::Vga& vga, const Magnifier& magnifier, Readout readout,
                       const Layout& layout, const Target& t,
                       std::span<const ScreenArea> keep_clear = {});

// The overlay in a window whose frame is brought up to date piece by piece:
// it remembers where it drew, so that the picture comes back there when the
// overlay moves or goes.
class AidOverlay {
 public:
  // Before the frame's update: blacks out what the last Draw covered and has
  // `shown` paint the picture there again; returns that area, empty when none.
  AidRect TakeBack(ShownFrame& shown, const Target& t);
  // After the frame's update: draws the overlay; returns the area drawn.
  AidRect Draw(const pc::Vga& vga, const Magnifier& magnifier, const Readout& readout,
               const Layout& layout, const Target& t, std::span<const ScreenArea> keep_clear = {});

 private:
  AidRect drawn_;
};

}  // namespace host
