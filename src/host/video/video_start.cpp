/*
 * Starts SDL's video through a table of function pointers, so it works with SDL linked in or
 * loaded on demand. It quits any earlier video, applies the shared settings, starts the subsystem,
 * then quits again and fails if the driver shows no windows.
 */
#include "host/video/video_start.h"

#include <cstdlib>
#include <vector>

#include "host/video/sdl_settings.h"
#include "host/video/video_drivers.h"

namespace host {

bool StartVideo(const SdlVideoCalls& sdl, std::string* error) {
  if (sdl.was_init(SDL_INIT_VIDEO)) sdl.quit_subsystem(SDL_INIT_VIDEO);  // from an earlier window
  std::vector<std::string> built_in;
  for (int i = 0; i < sdl.num_video_drivers(); ++i) built_in.emplace_back(sdl.video_driver(i));
  // The driver list is read before the subsystem starts so the hint can be set in time.
  ApplySdlSettings(sdl.set_hint, built_in);
  if (sdl.init_subsystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = sdl.get_error();
    return false;
  }
  if (!ShowsWindows(sdl.current_video_driver(), std::getenv("SDL_VIDEODRIVER"))) {
    if (error) *error = "no display";
    // Quitting leaves the video down, so a later StartVideo begins clean.
    sdl.quit_subsystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

bool OnX11(const SdlVideoCalls& sdl) {
  const char* driver = sdl.current_video_driver();
  return driver && std::string(driver) == "x11";
}

}  // namespace host
