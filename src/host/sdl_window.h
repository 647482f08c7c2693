#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/desk_magnifier.h"
#include "host/desk_nudge.h"
#include "host/desk_overlay.h"
#include "host/desk_readout.h"
#include "host/key_map.h"
#include "host/layout.h"
#include "host/shown_frame.h"

namespace pc {
class Machine;
}

namespace host {

// The graphics window: shows the VGA screen with the mouse arrow over it, at
// the largest integer scale that fits, and feeds mouse and keys to the PC.
class SdlWindow {
 public:
  SdlWindow();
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

  // Returns the title the window shows now.
  const std::string& title() const { return title_; }
  // Returns where the picture sits in the window.
  const Layout& layout() const { return layout_; }
  // Returns the SDL window, null while closed.
  SDL_Window* sdl_window() const { return window_; }

 private:
  void HandleEvent(pc::Machine& machine, const SDL_Event& e);
  // Posts the mouse at window pixel (wx, wy) with `buttons` held to the PC's driver.
  void PostMouse(pc::Machine& machine, int wx, int wy, uint8_t buttons);
  // Posts the release of every button held, where the mouse was last.
  void ReleaseButtons(pc::Machine& machine);
  void SetButton(pc::Machine& machine, uint8_t button, bool down, int wx, int wy);
  // Fetches SDL's events and handles them; returns whether any came.
  bool PumpEvents(pc::Machine& machine);
  // Waits up to `ms` (forever when negative) for an event, then handles it
  // with those that came with it; returns whether one came.
  bool WaitForEvents(pc::Machine& machine, int ms);
  // Notes what changed on the PC since the last poll: the screen, the pointer,
  // the input that waits for the program; returns whether anything did, and
  // in `came_on` whether the display was switched on.
  bool NoteChanges(pc::Machine& machine, bool* came_on);
  // Returns whether input waits for the program: a key, Ctrl-Break, a mouse event.
  static bool InputWaits(pc::Machine& machine);
  void Present(pc::Machine& machine);
  void UpdateTitle(pc::Machine& machine, uint64_t now);
  // Returns the selection's width and height while the program drags.
  void DragSize(int x, int y, int* w, int* h) const;
  // Desktop features of the window, never seen by the program: the pointer
  // moved from the keyboard, and what the magnifier's readout says.
  void DeskNudgeBy(pc::Machine& machine, DeskNudgeStep step);
  DeskReadout DeskReadoutNow(pc::Machine& machine) const;
  // Delivers an Alt key press whose text did not come (see alt_key_).
  void DeliverAltKey(pc::Machine& machine);
  // Takes the text that a key press typed.
  void TakeText(pc::Machine& machine, const char* utf8);

  SDL_Window* window_ = nullptr;
  SDL_Surface* staging_ = nullptr;  // used when the window's pixels are not XRGB
  ShownFrame shown_;
  std::vector<SDL_Rect> rects_;  // what the last frame sent
  bool mapped_ = false;          // shown on the display, after the first frame
  bool send_all_ = false;        // the display lost the window's contents
  Layout layout_;
  std::string name_;
  std::string title_;
  // The mouse as posted: screen pixel, buttons held, and the drag that the
  // program makes of it (see PostMouse) with its press point.
  int posted_x_ = 320, posted_y_ = 240;
  uint8_t buttons_ = 0;
  uint8_t let_go_ = 0;  // buttons released by the window itself, still down for SDL
  bool dragging_ = false;
  int press_x_ = 0, press_y_ = 0;
  bool fullscreen_ = false;
  DeskMagnifier desk_magnifier_;
  DeskNudge desk_nudge_;
  DeskOverlay desk_overlay_;
  // Keys: a press's text is the event right after it. An Alt press waits for
  // that text to tell Alt+key from an AltGr character; a press that the key
  // map answered drops its text.
  KeyAction alt_key_;
  bool alt_pending_ = false;
  bool drop_text_ = false;

  // Change tracking and pacing, in SDL milliseconds.
  uint64_t seen_version_ = 0;
  bool seen_visible_ = false;
  bool seen_display_ = true;
  int seen_x_ = -1, seen_y_ = -1;
  size_t seen_keys_ = 0;
  bool seen_break_ = false;
  size_t seen_waiting_ = 0;
  bool dirty_ = true;
  bool title_due_ = true;
  int quiet_polls_ = 0;     // polls in a row with nothing new
  int unpumped_polls_ = 0;  // polls since SDL's events were last fetched
  bool wakeable_ = false;   // WakeWindow() ends the wait for events
  uint64_t next_frame_ = 0;
  uint64_t frame_interval_ = 16;
  uint64_t next_title_ = 0;
};

}  // namespace host
