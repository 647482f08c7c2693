/*
 * Computes the driver list the same way as VideoDriversToProbe and, through the SDL linked into
 * the program, sets it as SDL's driver hint. Nothing is set when SDL_VIDEODRIVER is set.
 */
#include "host/video_drivers.h"

#include <SDL.h>

#include <cstdlib>

namespace host {

namespace {

bool Set(const char* value) { return value && *value; }

}  // namespace

std::string VideoDriversToProbe(const std::vector<std::string>& built_in,
                                const char* wayland_socket, const char* wayland_display,
                                const char* xdg_runtime_dir) {
  // For example, XDG_RUNTIME_DIR=/run/user/1000 alone makes Wayland reachable, but
  // WAYLAND_DISPLAY=wayland-0 alone does not.
  const bool reachable = Set(wayland_socket) || Set(xdg_runtime_dir) ||
                         (Set(wayland_display) && wayland_display[0] == '/');
  bool left_out = false;
  std::string list;
  for (const std::string& d : built_in) {
    if (d == "wayland" && !reachable) {
      left_out = true;
      continue;
    }
    if (!list.empty()) list += ',';
    list += d;
  }
  return left_out ? list : std::string();
}

void LeaveOutUnreachableVideoDrivers() {
  // With SDL_VIDEODRIVER set, the user's choice stands and no hint is set.
  if (Set(std::getenv("SDL_VIDEODRIVER"))) return;
  std::vector<std::string> built_in;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) built_in.emplace_back(SDL_GetVideoDriver(i));
  const std::string list =
      VideoDriversToProbe(built_in, std::getenv("WAYLAND_SOCKET"), std::getenv("WAYLAND_DISPLAY"),
                          std::getenv("XDG_RUNTIME_DIR"));
  // An empty list means no driver was dropped, so SDL keeps its own probe order.
  if (!list.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
}

}  // namespace host
