#include "clip_window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "host/video_drivers.h"

namespace clip {

namespace {

// SDL is loaded when a window is wanted, so that the other commands start
// without its long list of libraries.
struct Sdl {
  // clang-format off
#define TALVEX_SDL_FUNCTIONS(F) \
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
  F(SDL_GetCurrentVideoDriver)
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

constexpr uint32_t kCheckLight = 0xC0C0C0, kCheckDark = 0x808080;
constexpr int kCheckSize = 8;  // window pixels a square

// Returns the largest scale at which the clip fits in 3/4 of the display.
int FittingScale(const Sdl& sdl, int width, int height) {
  SDL_Rect area{0, 0, 1024, 768};
  sdl.SDL_GetDisplayUsableBounds(0, &area);
  int scale = std::min(area.w * 3 / 4 / std::max(width, 1), area.h * 3 / 4 / std::max(height, 1));
  return std::clamp(scale, 1, 16);
}

// Returns the window's picture: the clip's colours at `scale`, the checks under colour 0.
std::vector<uint32_t> CheckedImage(int width, int height, const std::vector<uint8_t>& pixels,
                                   const std::array<uint32_t, 16>& colours, int scale) {
  const int w = width * scale, h = height * scale;
  std::vector<uint32_t> image(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t index = pixels[static_cast<size_t>(y / scale) * width + x / scale];
      const bool light = ((x / kCheckSize) + (y / kCheckSize)) % 2 == 0;
      image[static_cast<size_t>(y) * w + x] =
          index == 0 ? (light ? kCheckLight : kCheckDark) : colours[index & 0x0F];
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
    if (event.type == SDL_QUIT) return;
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
                     int scale) {
  // As in the program's window: no accelerated framebuffer, whose driver
  // libraries would be loaded for nothing, and the video subsystem kept until
  // the process ends (shutting it down unloads libraries that still hold memory).
  Sdl sdl;
  if (std::string failure = sdl.Load(); !failure.empty()) return failure;
  sdl.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::vector<std::string> built_in;
  for (int i = 0; i < sdl.SDL_GetNumVideoDrivers(); ++i)
    built_in.emplace_back(sdl.SDL_GetVideoDriver(i));
  if (const std::string probe = host::VideoDriversToProbe(built_in); !probe.empty())
    sdl.SDL_SetHint(SDL_HINT_VIDEODRIVER, probe.c_str());
  if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("no window: ") + sdl.SDL_GetError();
  // Without a display SDL settles for an invisible driver, whose window nobody
  // could close.
  if (!host::ShowsWindows(sdl.SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER")))
    return "no window: no display";
  if (scale == 0) scale = FittingScale(sdl, width, height);
  const int w = width * scale, h = height * scale;
  const std::string title =
      "talvex-clip: " + name + " " + std::to_string(width) + "x" + std::to_string(height);
  SDL_Window* window = sdl.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                            SDL_WINDOWPOS_UNDEFINED, w, h, 0);
  if (window == nullptr) {
    return std::string("no window: ") + sdl.SDL_GetError();
  }
  std::vector<uint32_t> image = CheckedImage(width, height, pixels, colours, scale);
  SDL_Surface* source =
      sdl.SDL_CreateRGBSurfaceWithFormatFrom(image.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
  std::string failure;
  if (source != nullptr) {
    ShowUntilClosed(sdl, window, source);
    sdl.SDL_FreeSurface(source);
  } else {
    failure = std::string("no window: ") + sdl.SDL_GetError();
  }
  sdl.SDL_DestroyWindow(window);
  return failure;
}

}  // namespace clip
