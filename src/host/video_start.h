#pragma once

#include <string>

namespace host {

// Starts SDL's video for a window (again, when an earlier window left it
// running): no signal handlers of SDL's own, unreachable drivers and an
// absent session bus left out. Returns false with a reason in `error` when
// SDL has no video or no display that shows windows to someone.
bool StartVideo(std::string* error);

// Returns whether SDL's video runs on the X11 driver.
bool OnX11();

}  // namespace host
