#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/aids/box_hint.h"
#include "host/aids/magnifier.h"
#include "host/aids/nudge.h"
#include "host/aids/overlay.h"
#include "host/aids/readout.h"

namespace pc {
class Vga;
}

namespace host {

// The window's desktop features, never seen by the program: the pointer
// nudged from the keyboard, the magnifier with its readout, and the title
// with the pointer's position, the selection's size and, for a moment after
// a save, the clip saved.
class WindowAids {
 public:
  // How long the title tells of a save.
  static constexpr uint64_t kSavedNoticeMs = 4000;

  // Starts a window's run on the picture `name` with the pointer at screen pixel (x, y).
  void Start(std::string name, int x, int y);

  // Notes the mouse as the window posts it to the PC: screen pixel, buttons held.
  void SawMouse(int x, int y, uint8_t buttons);
  // Notes that the program's pointer moved: the title follows it.
  void PointerMoved() { title_due_ = true; }
  // Returns (in x, y) the screen pixel that a nudge by (dx, dy) moves the pointer to.
  void Nudge(int dx, int dy, int* x, int* y);
  // Turns the magnifier's wheel by `notches`.
  void TurnMagnifier(int notches) { magnifier_.Turn(notches); }
  // Keeps the magnifier off these screen areas (the program's boxes) from now on.
  void KeepClearOf(std::vector<ScreenArea> areas) { keep_clear_ = std::move(areas); }

  // Notes a clip file put in place at `now` (ms): its host path, its size in
  // bytes, whether it replaced a file. The title says so for kSavedNoticeMs,
  // with the size of the drag that made it, until the next drag starts.
  void ClipSaved(const std::string& path, uint64_t bytes, bool replaced, uint64_t now);
  // Where the program's Save bitmap box and error box stand: the title hints
  // at naming a clip while they show.
  void WatchBoxes(const ScreenArea& save, const ScreenArea& error) {
    hint_.Watch(save, error);
  }
  // Notes a name the program could not create a file under.
  void NameRefused(const std::string& name) { hint_.Refused(name); }
  // Looks at the program's screen after it changed.
  void SawScreen(const pc::Vga& vga);
  // Returns the rectangle (screen pixels, corners included) of the drag that
  // opened the Save bitmap box last: a click in the box is no drag.
  const ScreenArea& saving() const { return saving_; }
  // Returns in how many ms from `now` the title's saved notice ends; -1 without one.
  int SavedNoticeEndsIn(uint64_t now) const;

  // Returns whether the title has news to show.
  bool title_due() const { return title_due_; }
  // Brings the title up to date at `now` (ms) for the program's pointer at
  // (x, y); returns whether it changed.
  bool Retitle(int x, int y, uint64_t now);
  // Returns the title as last brought up to date.
  const std::string& title() const { return title_; }

  // Before the frame's update: has `shown` paint the picture again where the
  // overlay was; returns that area, empty when none.
  AidRect TakeBack(ShownFrame& shown, const Target& t) { return overlay_.TakeBack(shown, t); }
  // After the frame's update: draws the overlay for the pointer at (x, y);
  // returns the area drawn.
  AidRect Draw(const pc::Vga& vga, int x, int y, const Layout& layout, const Target& t);

 private:
  // Returns what the readout says with the program's pointer at (x, y).
  Readout ReadoutAt(int x, int y) const;

  std::string name_;
  std::string title_;
  bool title_due_ = true;
  Magnifier magnifier_;
  BoxHint hint_;
  AidNudge nudge_;
  AidOverlay overlay_;
  std::vector<ScreenArea> keep_clear_;
  // The program's drag as the window sees it, with its press point, and the
  // size of the last one ended.
  bool dragging_ = false;
  int press_x_ = 0, press_y_ = 0;
  int last_width_ = 0, last_height_ = 0;
  int last_x_ = 0, last_y_ = 0;
  ScreenArea saving_;
  // What the title says about the last save, and until when.
  std::string notice_;
  uint64_t notice_until_ = 0;
};

}  // namespace host
