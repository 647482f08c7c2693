#pragma once

#include <SDL.h>

#include <string>

namespace host {

// The SDL calls that starting the video takes: those of the SDL linked into
// the program, or of one loaded on demand (talvex-clip's view, whose other
// commands start without SDL's libraries).
struct SdlVideoCalls {
  decltype(&::SDL_WasInit) was_init;
  decltype(&::SDL_QuitSubSystem) quit_subsystem;
  decltype(&::SDL_InitSubSystem) init_subsystem;
  decltype(&::SDL_SetHint) set_hint;
  decltype(&::SDL_GetError) get_error;
  decltype(&::SDL_GetNumVideoDrivers) num_video_drivers;
  decltype(&::SDL_GetVideoDriver) video_driver;
  decltype(&::SDL_GetCurrentVideoDriver) current_video_driver;
};

// Starts SDL's video for a window (again, when an earlier window left it
// running), with the settings of every window of the project
// (sdl_settings.h). Returns false with a reason in `error` when SDL has no
// video or no display that shows windows to someone (an invisible driver,
// whose window nobody could close).
bool StartVideo(const SdlVideoCalls& sdl, std::string* error);

// Returns whether SDL's video runs on the X11 driver.
bool OnX11(const SdlVideoCalls& sdl);

}  // namespace host
