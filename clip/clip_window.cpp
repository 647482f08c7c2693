#include "clip_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "host/video/video_start.h"
#include "host/x11/window_watch.h"

namespace clip {

namespace {

// SDL is loaded when a window is wanted, so that the other commands start
// without its long list of libraries.
struct Sdl {
  // clang-format off
#define TALVEX_SDL_FUNCTIONS(F) \
  F(SDL_WasInit) \
  F(SDL_QuitSubSystem) \
  F(SDL_SetHint) \
  F(SDL_InitSubSystem) \
  F(SDL_GetError) \
  F(SDL_GetDisplayUsableBounds) \
  F(SDL_CreateWindow) \
  F(SDL_CreateRGBSurfaceWithFormatFrom) \
  F(SDL_GetWindowSurface) \
  F(SDL_UpperBlit) \
  F(SDL_UpdateWindowSurface) \
  F(SDL_WaitEvent) \
  F(SDL_FreeSurface) \
  F(SDL_DestroyWindow) \
  F(SDL_GetNumVideoDrivers) \
  F(SDL_GetVideoDriver) \
  F(SDL_GetCurrentVideoDriver) \
  F(SDL_EventState) \
  F(SDL_GetWindowWMInfo)
  // clang-format on
#define TALVEX_SDL_POINTER(name) decltype(&::name) name = nullptr;
  TALVEX_SDL_FUNCTIONS(TALVEX_SDL_POINTER)

  // Loads the library and its functions; returns an empty string or what failed.
  std::string Load() {
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return std::string("no window: ") + dlerror();
    std::string missing;
#define TALVEX_SDL_LOAD(name)                                    \
  name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name)); \
  if (name == nullptr) missing = #name;
    TALVEX_SDL_FUNCTIONS(TALVEX_SDL_LOAD)
    return missing.empty() ? "" : "no window: SDL lacks " + missing;
  }
};

// Another program may close the window under the view (`xdotool windowclose`
// destroys it, `xdotool windowkill` cuts the connection): that ends the view as
// Esc does. The X library is SDL's own, loaded with it.
void EndView() { ::_exit(0); }

// Returns whether `event` says that the watched window was destroyed.
bool WindowDestroyed(const SDL_Event& event) {
  host::NoteWindowSystemEvent(event);
  return host::WatchedWindowGone();
}

constexpr uint32_t kCheckLight = 0xC0C0C0, kCheckDark = 0x808080;
constexpr int kCheckSize = 8;  // window pixels a square

// Returns the largest scale at which the clip fits in 3/4 of the display.
int FittingScale(const Sdl& sdl, int width, int height) {
  SDL_Rect area{0, 0, 1024, 768};
  sdl.SDL_GetDisplayUsableBounds(0, &area);
  int scale = std::min(area.w * 3 / 4 / std::max(width, 1), area.h * 3 / 4 / std::max(height, 1));
  return std::clamp(scale, 1, 16);
}

// Returns the window's picture: the clip's colours at `scale`, the checks or
// black under colour 0.
std::vector<uint32_t> CheckedImage(int width, int height, const std::vector<uint8_t>& pixels,
                                   const std::array<uint32_t, 16>& colours, int scale,
                                   Background background) {
  const int w = width * scale, h = height * scale;
  std::vector<uint32_t> image(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t index = pixels[static_cast<size_t>(y / scale) * width + x / scale];
      const bool light = ((x / kCheckSize) + (y / kCheckSize)) % 2 == 0;
      const uint32_t under = background == Background::kBlack ? 0
                             : light                          ? kCheckLight
                                                              : kCheckDark;
      image[static_cast<size_t>(y) * w + x] = index == 0 ? under : colours[index & 0x0F];
    }
  return image;
}

// Shows `source` in `window` until the window is closed or Esc is pressed.
void ShowUntilClosed(const Sdl& sdl, SDL_Window* window, SDL_Surface* source) {
  bool draw = true;
  for (;;) {
    if (draw) {
      SDL_Surface* surface = sdl.SDL_GetWindowSurface(window);
      if (surface != nullptr) {
        sdl.SDL_UpperBlit(source, nullptr, surface, nullptr);
        sdl.SDL_UpdateWindowSurface(window);
      }
      draw = false;
    }
    SDL_Event event;
    if (sdl.SDL_WaitEvent(&event) == 0) return;
    if (event.type == SDL_QUIT || WindowDestroyed(event)) return;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) return;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        draw = true;
    }
  }
}

}  // namespace

std::string ShowClip(const std::string& name, int width, int height,
                     const std::vector<uint8_t>& pixels, const std::array<uint32_t, 16>& colours,
                     int scale, Background background) {
  // The program's window's settings; the video subsystem is kept until the
  // process ends (shutting it down unloads libraries that still hold memory).
  Sdl sdl;
  if (std::string failure = sdl.Load(); !failure.empty()) return failure;
  std::string error;
  if (!host::StartVideo({sdl.SDL_WasInit, sdl.SDL_QuitSubSystem, sdl.SDL_InitSubSystem,
                         sdl.SDL_SetHint, sdl.SDL_GetError, sdl.SDL_GetNumVideoDrivers,
                         sdl.SDL_GetVideoDriver, sdl.SDL_GetCurrentVideoDriver},
                        &error))
    return "no window: " + error;
  if (scale == 0) scale = FittingScale(sdl, width, height);
  const int w = width * scale, h = height * scale;
  const std::string title =
      "talvex-clip: " + name + " " + std::to_string(width) + "x" + std::to_string(height);
  SDL_Window* window = sdl.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                            SDL_WINDOWPOS_UNDEFINED, w, h, 0);
  if (window == nullptr) {
    return std::string("no window: ") + sdl.SDL_GetError();
  }
  host::WatchWindow({sdl.SDL_GetWindowWMInfo, sdl.SDL_EventState, host::LoadedXlib()}, window,
                    EndView);
  std::vector<uint32_t> image = CheckedImage(width, height, pixels, colours, scale, background);
  SDL_Surface* source =
      sdl.SDL_CreateRGBSurfaceWithFormatFrom(image.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
  std::string failure;
  if (source != nullptr) {
    ShowUntilClosed(sdl, window, source);
    sdl.SDL_FreeSurface(source);
  } else {
    failure = std::string("no window: ") + sdl.SDL_GetError();
  }
  if (!host::WatchedWindowGone()) sdl.SDL_DestroyWindow(window);
  return failure;
}

}  // namespace clip
