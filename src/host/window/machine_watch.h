#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {
class Machine;
}

namespace host {

// What changed on the PC between two looks.
struct MachineChanges {
  bool screen = false;  // video memory or the pointer (shown or moved)
  bool pointer_moved = false;
  bool came_on = false;  // the display was switched on again
  bool input = false;    // input given to the program or taken by it
  // Returns whether anything changed that shows the program is not idle yet.
  bool any() const { return screen || input; }
};

// Notes what a window must react to on the PC: the screen, the pointer and
// the input that waits for the program.
class MachineWatch {
 public:
  // Takes the PC's state as seen.
  void Start(pc::Machine& machine);
  // Returns what changed since the last look.
  MachineChanges Look(pc::Machine& machine);

 private:
  uint64_t version_ = 0;
  bool visible_ = false;
  bool display_ = true;
  int x_ = -1, y_ = -1;
  size_t keys_ = 0;
  bool break_ = false;
  size_t waiting_ = 0;
};

// Returns whether input waits for the program: a key, Ctrl-Break, a mouse event.
bool InputWaits(pc::Machine& machine);

}  // namespace host
