#include "host/video_start.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "host/sdl_settings.h"
#include "host/video_drivers.h"

namespace host {

namespace {

// Returns whether SDL's video driver shows windows to someone.
bool HasDisplay() {
  return ShowsWindows(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"));
}

// Returns the video drivers SDL was built with.
std::vector<std::string> BuiltInVideoDrivers() {
  std::vector<std::string> built_in;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) built_in.emplace_back(SDL_GetVideoDriver(i));
  return built_in;
}

}  // namespace

bool StartVideo(std::string* error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);  // from an earlier window
  ApplySdlSettings(SDL_SetHint, BuiltInVideoDrivers());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  if (!HasDisplay()) {
    if (error) *error = "no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) == "x11";
}

}  // namespace host
