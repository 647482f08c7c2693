#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "host/aids/window_aids.h"
#include "host/frame/layout.h"
#include "host/window/machine_watch.h"
#include "host/window/window_input.h"
#include "host/window/window_pacer.h"
#include "host/window/window_presenter.h"

namespace pc {
class Machine;
}

namespace host {

// The graphics window: wires SDL to the PC. Its events become posted PC
// input (window_input.h), the PC's screen is shown by the presenter, the
// window aids add what the window itself offers, and the pacer says when to sleep.
class SdlWindow {
 public:
  // `clock` gives the pacer's milliseconds (SDL's ticks when empty).
  explicit SdlWindow(PacerClock clock = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window for `machine`; returns false with a reason in `error` when SDL
  // has no video or the window can't be created.
  bool Open(pc::Machine& machine, std::string* error);
  // Closes the window; nothing happens when it is not open.
  void Close();
  // Returns whether the window is open.
  bool is_open() const { return window_ != nullptr; }

  // Posts pending input to `machine`; once the program has polled a few times in
  // a row with nothing new, presents what changed on the screen and waits
  // for the next event (or frame slot, or title update), unless input still
  // waits for the program. Closing the window asks the PC to end the run.
  // With `may_wait` false (a device does its own waiting) it never waits.
  void Poll(pc::Machine& machine, bool may_wait = true);

  // Notes a clip file that the PC's file layer put in place: the title says so.
  void ClipSaved(const std::string& path, uint64_t bytes, bool replaced) {
    aids_.ClipSaved(path, bytes, replaced, clock_());
  }
  // Returns the rectangle of the drag that opened the Save bitmap box last.
  const ScreenArea& Saving() const { return aids_.saving(); }
  // Notes a name the PC's file layer could not create a file under.
  void NameRefused(const std::string& name) { aids_.NameRefused(name); }
  // Where the program's Save bitmap box and error box stand, for the title's hint.
  void WatchBoxes(const ScreenArea& save, const ScreenArea& error) {
    aids_.WatchBoxes(save, error);
  }
  // Keeps the magnifier off these screen areas (the program's boxes).
  void KeepAidsClearOf(std::vector<ScreenArea> areas) { aids_.KeepClearOf(std::move(areas)); }

  // Returns the title the window shows now.
  const std::string& title() const { return aids_.title(); }
  // Returns where the picture sits in the window.
  const Layout& layout() const { return presenter_.layout(); }
  // Returns the SDL window, null while closed.
  SDL_Window* sdl_window() const { return window_; }
  // Returns when the window fetches events, shows frames and sleeps.
  const WindowPacer& pacer() const { return pacer_; }

 private:
  // Creates the hidden window at the largest scale that fits the display;
  // returns null when it can't.
  SDL_Window* Create(const std::string& title, int* scale);
  // Translates `e` and applies what it asks for.
  void Handle(pc::Machine& machine, const SDL_Event& e);
  void Apply(pc::Machine& machine, const std::vector<WindowInput>& inputs);
  // Moves the pointer from the keyboard as the real mouse would move it.
  void Nudge(pc::Machine& machine, int dx, int dy);
  // Fetches SDL's events and handles them; returns whether any came.
  bool PumpEvents(pc::Machine& machine);
  // Waits up to `ms` (forever when negative) for an event, then handles it
  // with those that came with it; returns whether one came.
  bool WaitForEvents(pc::Machine& machine, int ms);
  // Notes what changed on the PC; returns whether anything did, and in
  // `came_on` whether the display was switched on.
  bool NoteChanges(pc::Machine& machine, bool* came_on);
  void Present(pc::Machine& machine) { presenter_.Present(window_, machine, aids_); }
  void UpdateTitle(pc::Machine& machine);

  PacerClock clock_;
  SDL_Window* window_ = nullptr;
  WindowInputState input_;
  WindowPresenter presenter_;
  WindowAids aids_;
  MachineWatch watch_;
  WindowPacer pacer_;
  bool fullscreen_ = false;
};

}  // namespace host
