#pragma once

#include <SDL.h>

#include <vector>

#include "host/frame/layout.h"
#include "host/frame/shown_frame.h"

namespace pc {
class Machine;
}

namespace host {

class WindowAids;

// Brings a window up to date with the PC's screen: the picture at the
// largest integer scale that fits, the mouse arrow over it, then the aids'
// overlay; only what changed is converted and sent to the display.
class WindowPresenter {
 public:
  WindowPresenter() = default;
  ~WindowPresenter() { Stop(); }
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Starts on a new, hidden window: the first Present paints and shows all of it.
  void Start(const Layout& layout);
  // Lets go of what the last window needed.
  void Stop();

  // Paints what changed into `window` and sends it to the display; shows
  // the window the first time.
  void Present(SDL_Window* window, pc::Machine& machine, WindowAids& aids);

  // Notes that the screen, the pointer or the overlay may have changed.
  void MarkDirty() { dirty_ = true; }
  // Notes that the window's size changed: everything is painted again.
  void Repaint();
  // Notes that the display lost the window's contents (the surface still holds them).
  void Resend();

  // Returns whether something waits to be presented.
  bool dirty() const { return dirty_; }
  // Returns whether the window is on the display (after the first Present).
  bool mapped() const { return mapped_; }
  // Returns where the picture sits in the window.
  const Layout& layout() const { return layout_; }

 private:
  // Returns the surface to paint: the window's own when its pixels are XRGB,
  // else a staging one of its size; null when none can be made.
  SDL_Surface* PaintTarget(SDL_Surface* surface);

  SDL_Surface* staging_ = nullptr;
  ShownFrame shown_;
  std::vector<SDL_Rect> rects_;  // what the last frame sent
  Layout layout_;
  int shown_w_ = 0, shown_h_ = 0;  // the size painted last
  bool mapped_ = false;
  bool send_all_ = false;
  bool dirty_ = true;
};

}  // namespace host
