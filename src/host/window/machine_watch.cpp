/*
 * Keeps a snapshot of the PC's video version, pointer, display state and pending input; Look
 * compares the PC against it, reports what differs, then retakes the snapshot, so each change is
 * reported once.
 */
#include "host/window/machine_watch.h"

#include "pc/machine.h"

namespace host {

void MachineWatch::Start(pc::Machine& machine) {
  version_ = machine.vga().version();
  visible_ = machine.mouse().pointer_visible();
  display_ = machine.vga().display_enabled();
  x_ = machine.mouse().x();
  y_ = machine.mouse().y();
  keys_ = machine.keyboard().size();
  break_ = machine.keyboard().break_pending();
  waiting_ = machine.mouse().waiting();
}

MachineChanges MachineWatch::Look(pc::Machine& machine) {
  const pc::MouseDriver& mouse = machine.mouse();
  const pc::Keyboard& keys = machine.keyboard();
  MachineChanges c;
  c.pointer_moved = mouse.x() != x_ || mouse.y() != y_;
  c.screen =
      c.pointer_moved || machine.vga().version() != version_ || mouse.pointer_visible() != visible_;
  const bool display_on = machine.vga().display_enabled();
  // Only a switch from off to on counts; a display that stays on gives false.
  c.came_on = display_on && !display_;
  c.input = keys.size() != keys_ || keys.break_pending() != break_ || mouse.waiting() != waiting_;
  Start(machine);
  return c;
}

// Unlike Look, this checks what is there now rather than what changed: a key left unread keeps it
// true.
bool InputWaits(pc::Machine& machine) {
  return !machine.keyboard().empty() || machine.keyboard().break_pending() ||
         machine.mouse().waiting() > 0;
}

}  // namespace host
