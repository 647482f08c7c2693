/*
 * Chooses the SDL video drivers worth probing from the Wayland variables and SDL_VIDEODRIVER, and
 * judges whether the driver SDL chose shows windows.
 */
#include "host/video/video_drivers.h"

#include <cstdlib>
#include <cstring>

namespace host {

namespace {

bool Set(const char* value) { return value && *value; }

}  // namespace

std::string VideoDriversToProbe(const std::vector<std::string>& built_in,
                                const char* wayland_socket, const char* wayland_display,
                                const char* xdg_runtime_dir) {
  // A bare WAYLAND_DISPLAY such as wayland-0 counts only alongside XDG_RUNTIME_DIR; an absolute
  // one counts alone.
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
  // Returning "" when nothing was dropped leaves SDL's own list; otherwise the remaining drivers
  // keep their order.
  return left_out ? list : std::string();
}

std::string VideoDriversToProbe(const std::vector<std::string>& built_in) {
  if (Set(std::getenv("SDL_VIDEODRIVER"))) return "";
  return VideoDriversToProbe(built_in, std::getenv("WAYLAND_SOCKET"),
                             std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
}

bool ShowsWindows(const char* driver, const char* wanted) {
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  // strstr matches any substring, so "x11,dummy" asks for dummy.
  return wanted != nullptr && std::strstr(wanted, driver) != nullptr;
}

}  // namespace host
