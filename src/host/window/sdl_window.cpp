#include "host/window/sdl_window.h"

#include <SDL_syswm.h>

#include "host/video/video_start.h"
#include "host/window/window_wake.h"
#include "host/x11/window_size.h"
#include "host/x11/window_watch.h"
#include "pc/machine.h"

namespace host {

namespace {

uint64_t SdlTicks() { return SDL_GetTicks64(); }

// Returns the milliseconds between two frames of the window's display.
uint64_t FrameMs(SDL_Window* window) {
  SDL_DisplayMode mode;
  int rate = 60;
  if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    rate = mode.refresh_rate;
  return static_cast<uint64_t>((1000 + rate - 1) / rate);
}

}  // namespace

SdlWindow::SdlWindow(PacerClock clock)
    : clock_(clock ? std::move(clock) : SdlTicks), pacer_(clock_) {}

SdlWindow::~SdlWindow() { Close(); }

SDL_Window* SdlWindow::Create(const std::string& title, int* scale) {
  *scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) *scale = FitScale(usable.w, usable.h);
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          pc::kScreenWidth * *scale, pc::kScreenHeight * *scale,
                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
}

// The SDL linked into talvex.
constexpr SdlVideoCalls kLinkedSdl = {
    SDL_WasInit,  SDL_QuitSubSystem,      SDL_InitSubSystem,  SDL_SetHint,
    SDL_GetError, SDL_GetNumVideoDrivers, SDL_GetVideoDriver, SDL_GetCurrentVideoDriver};

bool SdlWindow::Open(pc::Machine& machine, std::string* error) {
  if (window_) return true;
  if (!StartVideo(kLinkedSdl, error)) return false;
  if (OnX11(kLinkedSdl)) ToleratePassingWindows(LinkedXlib());
  const int x = machine.mouse().x(), y = machine.mouse().y();
  aids_.Start(machine.args().empty() ? std::string() : machine.args()[0], x, y);
  int scale = 1;
  window_ = Create(aids_.title(), &scale);
  if (!window_) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (OnX11(kLinkedSdl)) {
    WatchWindow({SDL_GetWindowWMInfo, SDL_EventState, LinkedXlib()}, window_, WakeWindow);
    FollowWindowSize(window_);
  }
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  input_ = {};
  input_.x = x;
  input_.y = y;
  fullscreen_ = false;
  watch_.Start(machine);
  // The window appears with its first frame at the program's first poll, once
  // the picture is in video memory: no black window before it.
  presenter_.Start(Layout{scale, 0, 0});
  pacer_.Start(FrameMs(window_), ArmWindowWake());
  return true;
}

void SdlWindow::Close() {
  if (!window_) return;
  if (WatchedConnectionLost()) {
    // SDL would wait forever for the display's answers: the window is left as it is.
    presenter_.Stop();
    window_ = nullptr;
    return;
  }
  SDL_StopTextInput();
  SDL_ShowCursor(SDL_ENABLE);
  presenter_.Stop();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  // The video subsystem stays up until the process ends: shutting it down
  // restores the X library's default error handler, which ends the process
  // over a wake-up event that SDL may still send to the window just destroyed.
}

void SdlWindow::Handle(pc::Machine& machine, const SDL_Event& e) {
  // The X server's own events come ahead of what SDL makes of them.
  if (e.type == SDL_SYSWMEVENT) {
    NoteWindowSystemEvent(e);
    NoteWindowSizeEvent(e);
  }
  Apply(machine, TranslateEvent(e, presenter_.layout(), &input_));
}

void SdlWindow::Apply(pc::Machine& machine, const std::vector<WindowInput>& inputs) {
  for (const WindowInput& in : inputs) {
    switch (in.kind) {
      case WindowInput::kMouse:
        aids_.SawMouse(in.x, in.y, in.buttons);
        machine.mouse().Post(in.x, in.y, in.buttons);
        break;
      case WindowInput::kKey:
        machine.keyboard().Push(in.value);
        break;
      case WindowInput::kExtendedKey:
        machine.keyboard().PushExtended(in.value);
        break;
      case WindowInput::kText:
        machine.keyboard().PushText(in.text);
        break;
      case WindowInput::kBreak:
        machine.keyboard().Break();
        break;
      case WindowInput::kEnd:
        machine.AskToEnd();
        break;
      case WindowInput::kNudge:
        Nudge(machine, in.x, in.y);
        break;
      case WindowInput::kMagnify:
        aids_.TurnMagnifier(in.x);
        presenter_.MarkDirty();
        break;
      case WindowInput::kFullscreen:
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        presenter_.MarkDirty();
        break;
      case WindowInput::kRepaint:
        presenter_.Repaint();
        break;
      case WindowInput::kResend:
        presenter_.Resend();
        break;
    }
  }
}

void SdlWindow::Nudge(pc::Machine& machine, int dx, int dy) {
  int x, y, wx, wy;
  aids_.Nudge(dx, dy, &x, &y);
  ScreenToWindow(presenter_.layout(), x, y, &wx, &wy);
  // Posted as a motion of the real mouse is; the real pointer follows, so
  // that the next press or release happens on the same pixel.
  Apply(machine, TranslateMotion(wx, wy, presenter_.layout(), &input_));
  SDL_WarpMouseInWindow(window_, wx, wy);
}

bool SdlWindow::PumpEvents(pc::Machine& machine) {
  bool any = false;
  SDL_Event e;
  while (window_ && SDL_PollEvent(&e)) {
    Handle(machine, e);
    any = true;
  }
  Apply(machine, FinishEvents(&input_));
  return any;
}

bool SdlWindow::WaitForEvents(pc::Machine& machine, int ms) {
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, ms)) return false;
  Handle(machine, e);
  // The rest of what arrived with it (a key press's text), already fetched:
  // taken without asking the display again.
  while (window_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    Handle(machine, e);
  Apply(machine, FinishEvents(&input_));
  return true;
}

bool SdlWindow::NoteChanges(pc::Machine& machine, bool* came_on) {
  const MachineChanges c = watch_.Look(machine);
  if (c.pointer_moved) aids_.PointerMoved();
  if (c.screen) {
    presenter_.MarkDirty();
    aids_.SawScreen(machine.vga());
  }
  *came_on = c.came_on;
  return c.any();
}

void SdlWindow::UpdateTitle(pc::Machine& machine) {
  if (aids_.Retitle(machine.mouse().x(), machine.mouse().y(), clock_()))
    SDL_SetWindowTitle(window_, aids_.title().c_str());
}

void SdlWindow::Poll(pc::Machine& machine, bool may_wait) {
  if (!window_) return;
  // Destroyed by another program: the run ends as closing the window ends it.
  if (WatchedWindowGone()) machine.AskToEnd();
  bool fresh = false;
  if (pacer_.PumpDue(presenter_.mapped())) fresh = PumpEvents(machine);
  bool came_on = false;
  fresh |= NoteChanges(machine, &came_on);
  pacer_.Polled(fresh);
  // The picture coming on (display enabled again) is shown at once, not once
  // the program is quiet: that is the moment the user waits for.
  if (!presenter_.mapped() || came_on) {
    Present(machine);
    pacer_.Presented();
  }
  if (!pacer_.quiet()) return;
  // The saved notice ends by itself: the title is due then.
  const int word_ends = aids_.SavedNoticeEndsIn(clock_());
  if (word_ends == 0) aids_.PointerMoved();
  const WindowPacer::Step step = pacer_.Next(
      {presenter_.dirty(), aids_.title_due(), InputWaits(machine), may_wait, word_ends});
  if (step.present) Present(machine);
  if (step.title) UpdateTitle(machine);
  if (step.wait && WaitForEvents(machine, step.wait_ms)) pacer_.Woke();
}

}  // namespace host
