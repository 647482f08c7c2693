#include "host/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/compose_table.h"
#include "host/desk_overlay.h"
#include "host/frame.h"
#include "host/key_map.h"
#include "host/scaled_blit.h"
#include "host/session_bus.h"
#include "host/shown_frame.h"
#include "host/video_drivers.h"
#include "host/window_title.h"
#include "host/window_wake.h"
#include "host/x11_errors.h"
#include "pc/machine.h"

namespace host {

namespace {

// Polls in a row with nothing new after which the program waits for input:
// its loops read the keyboard and the mouse every two or three polls, so by
// then it has taken whatever it was given.
constexpr int kQuietPolls = 4;
// While the program keeps changing things, SDL's events are still fetched this often.
constexpr int kPumpEveryPolls = 16;
// Input left waiting this many polls is not wanted now (a key during a drag):
// the window rests for a moment at a time rather than spin.
constexpr int kUntakenPolls = 256;
constexpr int kUntakenRestMs = 10;
// Longest wait when nothing can wake the window early.
constexpr int kUnwakeableWaitMs = 50;
constexpr uint64_t kTitleEveryMs = 100;

uint8_t ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

bool IsXrgb(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 &&
         f->Bmask == 0x0000FF;
}

// Returns whether SDL's video driver shows windows to someone.
bool HasDisplay() {
  return ShowsWindows(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"));
}

// Sets SDL's driver hint so that unreachable drivers are not probed, unless
// SDL_VIDEODRIVER chooses the drivers. Call before the video subsystem starts.
void LeaveOutUnreachableVideoDrivers() {
  std::vector<std::string> built_in;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) built_in.emplace_back(SDL_GetVideoDriver(i));
  const std::string list = VideoDriversToProbe(built_in);
  if (!list.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(pc::Machine& machine, std::string* error) {
  if (window_) return true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);  // from an earlier window
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  LeaveOutUnreachableVideoDrivers();
  LeaveOutAbsentSessionBus();
  UseShortComposeTable();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  if (!HasDisplay()) {
    if (error) *error = "no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") ToleratePassingWindows();
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = FitScale(usable.w, usable.h);
  name_ = machine.args().empty() ? std::string() : machine.args()[0];
  title_ = WindowTitle({name_});
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             pc::kScreenWidth * scale, pc::kScreenHeight * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    WatchWindow(window_);
  }
  SDL_DisplayMode mode;
  int rate = 60;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    rate = mode.refresh_rate;
  frame_interval_ = static_cast<uint64_t>((1000 + rate - 1) / rate);
  layout_ = Layout{scale, 0, 0};
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  buttons_ = let_go_ = 0;
  dragging_ = false;
  posted_x_ = machine.mouse().x();
  posted_y_ = machine.mouse().y();
  fullscreen_ = false;
  alt_pending_ = drop_text_ = false;
  dirty_ = true;
  seen_version_ = machine.vga().version();
  seen_visible_ = machine.mouse().pointer_visible();
  seen_display_ = machine.vga().display_enabled();
  seen_x_ = machine.mouse().x();
  seen_y_ = machine.mouse().y();
  seen_keys_ = machine.keyboard().size();
  seen_break_ = machine.keyboard().break_pending();
  seen_waiting_ = machine.mouse().waiting();
  desk_nudge_.Saw(seen_x_, seen_y_);
  title_due_ = true;
  quiet_polls_ = unpumped_polls_ = 0;
  next_frame_ = next_title_ = SDL_GetTicks64();
  wakeable_ = ArmWindowWake();
  // The window appears with its first frame at the program's first poll, once
  // the picture is in video memory: no black window before it.
  mapped_ = false;
  shown_.Invalidate();
  return true;
}

void SdlWindow::Close() {
  if (!window_) return;
  SDL_StopTextInput();
  SDL_ShowCursor(SDL_ENABLE);
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  // The video subsystem stays up until the process ends: shutting it down
  // restores the X library's default error handler, which ends the process
  // over a wake-up event that SDL may still send to the window just destroyed.
}

void SdlWindow::PostMouse(pc::Machine& machine, int wx, int wy, uint8_t buttons) {
  WindowToScreen(layout_, wx, wy, &posted_x_, &posted_y_);
  desk_nudge_.Saw(posted_x_, posted_y_);
  // The program starts a drag when it reads exactly the left button, and
  // ends it when it reads none.
  if (buttons == 1 && !dragging_) {
    dragging_ = true;
    press_x_ = posted_x_;
    press_y_ = posted_y_;
  }
  if (buttons == 0) dragging_ = false;
  buttons_ = buttons;
  title_due_ = true;
  machine.mouse().Post(posted_x_, posted_y_, buttons_);
}

void SdlWindow::ReleaseButtons(pc::Machine& machine) {
  if (buttons_ == 0) return;
  let_go_ |= buttons_;
  dragging_ = false;
  buttons_ = 0;
  title_due_ = true;
  machine.mouse().Post(posted_x_, posted_y_, 0);
}

void SdlWindow::SetButton(pc::Machine& machine, uint8_t button, bool down, int wx, int wy) {
  const uint8_t bit = ButtonBit(button);
  if (!down && (let_go_ & bit) && !(buttons_ & bit)) {
    // SDL still held this button when the window let go of it, so it took
    // the next press for nothing new: this release ends a click.
    PostMouse(machine, wx, wy, static_cast<uint8_t>(buttons_ | bit));
  }
  let_go_ &= static_cast<uint8_t>(~bit);
  PostMouse(machine, wx, wy,
            down ? static_cast<uint8_t>(buttons_ | bit) : static_cast<uint8_t>(buttons_ & ~bit));
}

void SdlWindow::TakeText(pc::Machine& machine, const char* utf8) {
  const bool drop = drop_text_;
  drop_text_ = false;
  if (alt_pending_) {
    alt_pending_ = false;
    if (!IsAltKeyText(alt_key_, utf8)) {
      machine.keyboard().PushText(utf8);  // an AltGr character
    } else if (alt_key_.value) {
      machine.keyboard().PushExtended(alt_key_.value);
    }
    return;
  }
  if (!drop) machine.keyboard().PushText(utf8);
}

void SdlWindow::HandleEvent(pc::Machine& machine, const SDL_Event& e) {
  // The X server's own events come ahead of what SDL makes of them.
  if (e.type == SDL_SYSWMEVENT) {
    NoteWindowSystemEvent(e);
    return;
  }
  // WakeWindow's event only ends the wait; it must not split a key from its text.
  if (e.type == SDL_USEREVENT) return;
  // SDL sends the text of a key press as the event right after the press.
  if (e.type == SDL_TEXTINPUT) {
    TakeText(machine, e.text.text);
    return;
  }
  DeliverAltKey(machine);
  drop_text_ = false;
  switch (e.type) {
    case SDL_QUIT:
      machine.AskToEnd();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          machine.AskToEnd();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          // The button's release goes elsewhere, if anywhere: let go of all.
          ReleaseButtons(machine);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          shown_.Invalidate();
          dirty_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // The surface still holds the picture; the display needs all of it again.
          send_all_ = true;
          dirty_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      PostMouse(machine, e.motion.x, e.motion.y, buttons_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      SetButton(machine, e.button.button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
      break;
    case SDL_MOUSEWHEEL: {
      const bool flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
      if (e.wheel.y != 0) desk_magnifier_.Turn((e.wheel.y > 0) != flipped ? 1 : -1);
      dirty_ = true;
      break;
    }
    case SDL_KEYDOWN: {
      // The window's own keys come before the key map: the program never gets them.
      if (auto step = DeskNudgeFor(e.key.keysym.sym, e.key.keysym.mod)) {
        DeskNudgeBy(machine, *step);
        drop_text_ = true;
        break;
      }
      KeyAction a = MapKey(e.key.keysym.sym, e.key.keysym.mod);
      if (e.key.keysym.scancode == SDL_SCANCODE_PAUSE && (e.key.keysym.mod & KMOD_CTRL))
        a = {KeyAction::kBreak, 0};
      switch (a.kind) {
        case KeyAction::kByte:
          machine.keyboard().Push(a.value);
          break;
        case KeyAction::kExtended:
          machine.keyboard().PushExtended(a.value);
          break;
        case KeyAction::kAlt:
          // Decided by the text that follows, or by its absence (DeliverAltKey).
          alt_key_ = a;
          alt_pending_ = true;
          break;
        case KeyAction::kSilent:
          break;
        case KeyAction::kBreak:
          machine.keyboard().Break();
          break;
        case KeyAction::kToggleFullscreen:
          if (!e.key.repeat) {
            fullscreen_ = !fullscreen_;
            SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            dirty_ = true;
          }
          break;
        case KeyAction::kNone:
          break;
      }
      drop_text_ = a.kind != KeyAction::kNone;
      break;
    }
    default:
      break;
  }
}

void SdlWindow::DeliverAltKey(pc::Machine& machine) {
  if (!alt_pending_) return;
  alt_pending_ = false;
  if (alt_key_.value) machine.keyboard().PushExtended(alt_key_.value);
}

void SdlWindow::Present(pc::Machine& machine) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  layout_ = CentreIn(surface->w, surface->h);
  SDL_Surface* target = surface;
  if (!IsXrgb(surface->format)) {
    if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!staging_) return;
    }
    target = staging_;
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const Target t{static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};
  const ArrowState arrow{machine.mouse().pointer_visible(), machine.mouse().x(),
                         machine.mouse().y()};
  const DeskRect taken_back = desk_overlay_.TakeBack(shown_, t);
  const std::vector<SurfaceRect>& changed = shown_.Update(machine.vga(), arrow, layout_, t);
  const DeskRect drawn =
      desk_overlay_.Draw(machine.vga(), desk_magnifier_, DeskReadoutNow(machine), layout_, t);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  rects_.clear();
  if (send_all_ || !mapped_) {
    rects_.push_back({0, 0, surface->w, surface->h});
  } else {
    for (const SurfaceRect& r : changed) rects_.push_back({r.x, r.y, r.w, r.h});
    for (const DeskRect& r : {taken_back, drawn})
      if (!r.empty()) rects_.push_back({r.x, r.y, r.w, r.h});
  }
  if (target != surface)
    for (SDL_Rect& r : rects_) SDL_BlitSurface(staging_, &r, surface, &r);
  if (!mapped_) {
    SDL_ShowWindow(window_);
    mapped_ = true;
  }
  if (!rects_.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  send_all_ = false;
  dirty_ = false;
}

void SdlWindow::UpdateTitle(pc::Machine& machine, uint64_t now) {
  next_title_ = now + kTitleEveryMs;
  title_due_ = false;
  TitleState s{name_, true, machine.mouse().x(), machine.mouse().y(), dragging_};
  if (dragging_) DragSize(s.x, s.y, &s.width, &s.height);
  std::string t = WindowTitle(s);
  if (t == title_) return;
  title_ = t;
  SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlWindow::DragSize(int x, int y, int* w, int* h) const {
  *w = std::abs(x - press_x_) + 1;
  *h = std::abs(y - press_y_) + 1;
}

DeskReadout SdlWindow::DeskReadoutNow(pc::Machine& machine) const {
  DeskReadout r;
  r.x = machine.mouse().x();
  r.y = machine.mouse().y();
  r.dragging = dragging_;
  if (dragging_) DragSize(r.x, r.y, &r.width, &r.height);
  return r;
}

void SdlWindow::DeskNudgeBy(pc::Machine& machine, DeskNudgeStep step) {
  int x, y, wx, wy;
  desk_nudge_.Step(step, &x, &y);
  ScreenToWindow(layout_, x, y, &wx, &wy);
  // Posted as a motion of the real mouse is; the real pointer follows, so
  // that the next press or release happens on the same pixel.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window_);
  e.motion.x = wx;
  e.motion.y = wy;
  HandleEvent(machine, e);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

bool SdlWindow::PumpEvents(pc::Machine& machine) {
  bool any = false;
  SDL_Event e;
  while (window_ && SDL_PollEvent(&e)) {
    HandleEvent(machine, e);
    any = true;
  }
  DeliverAltKey(machine);
  return any;
}

bool SdlWindow::WaitForEvents(pc::Machine& machine, int ms) {
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, ms)) return false;
  HandleEvent(machine, e);
  // The rest of what arrived with it (a key press's text), already fetched:
  // taken without asking the display again.
  while (window_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    HandleEvent(machine, e);
  DeliverAltKey(machine);
  return true;
}

bool SdlWindow::NoteChanges(pc::Machine& machine, bool* came_on) {
  const pc::MouseDriver& mouse = machine.mouse();
  const pc::Keyboard& keys = machine.keyboard();
  bool changed = false;
  if (machine.vga().version() != seen_version_ || mouse.pointer_visible() != seen_visible_ ||
      mouse.x() != seen_x_ || mouse.y() != seen_y_) {
    if (mouse.x() != seen_x_ || mouse.y() != seen_y_) title_due_ = true;
    seen_version_ = machine.vga().version();
    seen_visible_ = mouse.pointer_visible();
    seen_x_ = mouse.x();
    seen_y_ = mouse.y();
    dirty_ = changed = true;
  }
  const bool display_on = machine.vga().display_enabled();
  *came_on = display_on && !seen_display_;
  seen_display_ = display_on;
  // Input given to the program or taken by it: the program is not idle yet.
  if (keys.size() != seen_keys_ || keys.break_pending() != seen_break_ ||
      mouse.waiting() != seen_waiting_) {
    seen_keys_ = keys.size();
    seen_break_ = keys.break_pending();
    seen_waiting_ = mouse.waiting();
    changed = true;
  }
  return changed;
}

bool SdlWindow::InputWaits(pc::Machine& machine) {
  return !machine.keyboard().empty() || machine.keyboard().break_pending() ||
         machine.mouse().waiting() > 0;
}

void SdlWindow::Poll(pc::Machine& machine, bool may_wait) {
  if (!window_) return;
  // Destroyed by another program: the run ends as closing the window ends it.
  if (WatchedWindowGone()) machine.AskToEnd();
  bool fresh = false;
  // Events are fetched when the program waits, and now and then while it works.
  if (!mapped_ || quiet_polls_ >= kQuietPolls || ++unpumped_polls_ >= kPumpEveryPolls) {
    unpumped_polls_ = 0;
    fresh = PumpEvents(machine);
  }
  bool came_on = false;
  fresh |= NoteChanges(machine, &came_on);
  quiet_polls_ = fresh ? 0 : quiet_polls_ + 1;
  // The picture coming on (display enabled again) is shown at once, not once
  // the program is quiet: that is the moment the user waits for.
  if (!mapped_ || came_on) {
    Present(machine);
    next_frame_ = SDL_GetTicks64() + frame_interval_;
  }
  if (quiet_polls_ < kQuietPolls) return;

  // The program waits for input: what it drew is shown now (at most once a
  // frame), then the window sleeps until an event, the next frame slot or a
  // title update that is due.
  const uint64_t now = SDL_GetTicks64();
  bool shown = false;
  if (dirty_ && now >= next_frame_) {
    Present(machine);
    next_frame_ = now + frame_interval_;
    shown = true;
  }
  if (title_due_ && now >= next_title_) {
    UpdateTitle(machine, now);
    shown = true;
  }
  // The poll that showed something returns at once: whoever polls sees it
  // before the window sleeps (at the next quiet poll).
  if (shown || !may_wait) return;
  int wait = -1;
  if (dirty_) wait = static_cast<int>(next_frame_ - now);
  if (title_due_) {
    const int to_title = static_cast<int>(next_title_ - now);
    wait = wait < 0 ? to_title : std::min(wait, to_title);
  }
  // Never asleep while the program has input to take: it would take it only
  // after the next event. Input it leaves waiting for long gets short rests.
  if (InputWaits(machine)) {
    if (quiet_polls_ < kUntakenPolls) return;
    wait = wait < 0 ? kUntakenRestMs : std::min(wait, kUntakenRestMs);
  }
  if (!wakeable_) wait = wait < 0 ? kUnwakeableWaitMs : std::min(wait, kUnwakeableWaitMs);
  if (WaitForEvents(machine, wait)) quiet_polls_ = 0;
}

}  // namespace host
