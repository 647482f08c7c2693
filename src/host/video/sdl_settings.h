#pragma once

// The SDL settings of every window of the project, in one place: Talvex's
// window and talvex-clip's view, which loads SDL only when it shows a window.

#include <SDL_hints.h>

#include <string>
#include <vector>

namespace host {

// Sets what SDL must know before its video starts, through `set_hint` (SDL's
// SDL_SetHint, or a pointer to it where SDL is loaded on demand), given the
// video drivers SDL was built with:
// - no signal handlers of SDL's own: the programs' signal table holds
//   (os/end_signals.h), and Ctrl+C must not turn into a quit event;
// - no accelerated framebuffer, whose driver libraries would be loaded for nothing;
// - only the video drivers that can be reached (video_drivers.h);
// - no session bus of SDL's making (session_bus.h);
// - a short Compose table for Xlib where the user has none (compose_table.h).
void ApplySdlSettings(SDL_bool (*set_hint)(const char*, const char*),
                      const std::vector<std::string>& built_in_drivers);

}  // namespace host
