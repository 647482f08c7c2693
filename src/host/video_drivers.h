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

// Sets SDL's driver hint from the environment as above, unless SDL_VIDEODRIVER
// chooses the drivers. Call before the video subsystem starts.
void LeaveOutUnreachableVideoDrivers();

}  // namespace host
