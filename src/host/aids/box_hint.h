#pragma once

// The title's hint for the program's "Save bitmap" box: a newcomer's name is
// typed only after Tab, and an empty name ends in the program's I/O write
// error. The window learns which box shows from the screen and of a refused
// name from the PC's file layer; the program sees nothing of it.

#include <string>

#include "host/aids/magnifier.h"

namespace pc {
class Vga;
}

namespace host {

// Returns whether a box of the program, with its title band (17 rows)
// at the top of `area`, shows on `vga`'s screen: the band's top row in
// colour 1 and its white outline's top edge two rows down, a few pixels
// allowed to differ where the pointer is drawn over them.
bool ProgramBoxShown(const pc::Vga& vga, const ScreenArea& area);

class BoxHint {
 public:
  // What the title says while the Save bitmap box shows, and while the
  // error box shows after an empty name.
  static constexpr const char* kNaming = "Save bitmap: Tab, type the name, Enter, Enter";
  static constexpr const char* kNoName = "no name was typed: Tab, type the name, Enter, Enter";

  // Where the Save bitmap box and the error box stand, title bands included.
  void Watch(const ScreenArea& save, const ScreenArea& error);
  // Notes a name the program could not create a file under.
  void Refused(const std::string& name);
  // Looks at the screen after a change; returns whether the hint changed.
  bool SawScreen(const pc::Vga& vga);
  // Returns whether the Save bitmap box showed when the screen was last looked at.
  bool save_shown() const { return save_shown_; }
  // Returns the hint for the title, empty when there is none.
  const std::string& text() const { return text_; }

 private:
  bool watching_ = false;
  ScreenArea save_, error_;
  bool empty_name_refused_ = false;
  bool error_shown_ = false, save_shown_ = false;
  std::string text_;
};

}  // namespace host
