#pragma once

#include <string>
#include <vector>

namespace host {

// Returns the video drivers worth probing, as SDL's comma-separated driver
// hint, given the drivers SDL was built with and the environment's Wayland
// variables (null when unset). A Wayland client finds its compositor through
// WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY or XDG_RUNTIME_DIR; with none of
// them the probe can only fail, and the Wayland library says so on standard
// error, so "wayland" is left out. Returns "" when every driver is worth it.
std::string VideoDriversToProbe(const std::vector<std::string>& built_in,
                                const char* wayland_socket, const char* wayland_display,
                                const char* xdg_runtime_dir);

// Returns the drivers worth probing as above for this process's environment,
// or "" when SDL_VIDEODRIVER chooses the drivers or every driver is worth it.
std::string VideoDriversToProbe(const std::vector<std::string>& built_in);

// Returns whether SDL's video driver `driver` shows windows to someone. SDL
// falls back to its invisible drivers (offscreen, dummy) when no display can be
// reached; those count only when SDL_VIDEODRIVER (`wanted`, may be null) asks
// for them.
bool ShowsWindows(const char* driver, const char* wanted);

}  // namespace host
