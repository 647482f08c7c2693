/*
 * Keeps an SDL window in step with the machine's screen. Start resets the state for a new hidden
 * window, and Repaint, Resend and MarkDirty set flags that the next Present reads and clears.
 * Present first chooses the size to paint. It then paints into the window surface or into an XRGB
 * staging copy, taking the aids' overlay back before ShownFrame updates and drawing it again
 * after. Last, it sends only the changed rectangles unless a full send is due. Stop, which the
 * destructor also runs, frees the staging surface.
 */
#include "host/window/window_presenter.h"

#include <algorithm>

#include "host/aids/window_aids.h"
#include "host/x11/window_size.h"
#include "pc/machine.h"

namespace host {

namespace {

// Only the byte size and the red, green and blue masks are checked; an alpha mask is ignored.
bool IsXrgb(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 &&
         f->Bmask == 0x0000FF;
}

}  // namespace

void WindowPresenter::Start(const Layout& layout) {
  layout_ = layout;
  shown_w_ = shown_h_ = 0;
  mapped_ = false;
  send_all_ = false;
  dirty_ = true;
  shown_.Invalidate();
}

void WindowPresenter::Stop() {
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
}

void WindowPresenter::Repaint() {
  shown_.Invalidate();
  dirty_ = true;
}

void WindowPresenter::Resend() {
  send_all_ = true;
  dirty_ = true;
}

SDL_Surface* WindowPresenter::PaintTarget(SDL_Surface* surface) {
  if (IsXrgb(surface->format)) return surface;
  if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
    Stop();
    staging_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
  }
  return staging_;
}

void WindowPresenter::Present(SDL_Window* window, pc::Machine& machine, WindowAids& aids) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  // The picture fills the size the window really has, which SDL's surface
  // may exceed (full screen asked for and not given): the rest is never seen.
  int w = surface->w, h = surface->h, real_w, real_h;
  if (RealWindowSize(&real_w, &real_h)) {
    // For example, a 1920x1080 surface with a real size of 800x600 paints 800x600, and a reported
    // size of 0 becomes 1.
    w = std::clamp(real_w, 1, w);
    h = std::clamp(real_h, 1, h);
  }
  if (w != shown_w_ || h != shown_h_) {
    shown_w_ = w;
    shown_h_ = h;
    shown_.Invalidate();
    send_all_ = true;
  }
  layout_ = CentreIn(w, h);
  SDL_Surface* target = PaintTarget(surface);
  if (!target) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const Target t{static_cast<uint32_t*>(target->pixels), w, h, target->pitch / 4};
  const pc::MouseDriver& mouse = machine.mouse();
  const ArrowState arrow{mouse.pointer_visible(), mouse.x(), mouse.y()};
  const AidRect taken_back = aids.TakeBack(shown_, t);
  const std::vector<SurfaceRect>& changed = shown_.Update(machine.vga(), arrow, layout_, t);
  const AidRect drawn = aids.Draw(machine.vga(), mouse.x(), mouse.y(), layout_, t);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  rects_.clear();
  // A window not yet shown gets the whole surface, whether it changed or not.
  if (send_all_ || !mapped_) {
    rects_.push_back({0, 0, surface->w, surface->h});
  } else {
    for (const SurfaceRect& r : changed) rects_.push_back({r.x, r.y, r.w, r.h});
    for (const AidRect& r : {taken_back, drawn})
      if (!r.empty()) rects_.push_back({r.x, r.y, r.w, r.h});
  }
  // Only the rectangles about to be sent are copied from staging, converted to the window
  // surface's format by the blit.
  if (target != surface)
    for (SDL_Rect& r : rects_) SDL_BlitSurface(staging_, &r, surface, &r);
  if (!mapped_) {
    SDL_ShowWindow(window);
    mapped_ = true;
  }
  if (!rects_.empty())
    SDL_UpdateWindowSurfaceRects(window, rects_.data(), static_cast<int>(rects_.size()));
  send_all_ = false;
  dirty_ = false;
}

}  // namespace host
