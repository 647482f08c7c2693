#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

class Machine;
class TextMemory;

// What shows the emulated PC and feeds it input: the SDL window with the
// terminal, or the scripted host of the tests.
class Host {
 public:
  virtual ~Host() = default;

  // A run begins on `machine`, before the program's first step: the place to
  // listen to the program's files (Machine::add_file_observer).
  virtual void RunStarting(Machine&) {}

  // Graphics mode begins: returns false when no window can be shown (no display).
  virtual bool OpenGraphics(Machine& machine) = 0;
  // Graphics mode ends: the window closes.
  virtual void CloseGraphics(Machine& machine) = 0;
  // Returns whether a pointing device exists (the mouse driver's reset asks).
  virtual bool HasPointingDevice() = 0;
  // Called at every keyboard or mouse sample: delivers pending input to the
  // machine, presents a frame when the screen changed, and waits briefly when
  // nothing has happened for a while.
  virtual void Poll(Machine& machine) = 0;
  // Called while a device waits on the outside world and does its own waiting
  // (a write that waits for its reader): as Poll, but never waits.
  virtual void PollWhileDeviceWaits(Machine& machine) { Poll(machine); }

  // Text mode: the screen was cleared in attribute `attr`.
  virtual void TextCleared(uint8_t attr) = 0;
  // Text mode: code page 437 text written at the cursor in `attr`; "\r\n" ends lines.
  virtual void TextWritten(std::string_view cp437, uint8_t attr) = 0;
  // Text mode: the cursor moved to 0-based (col, row).
  virtual void CursorMoved(int col, int row) = 0;
  // Text mode: the whole text screen was written directly into text memory.
  virtual void TextScreenShown(const TextMemory& text) = 0;
  // The program is about to end with `code`.
  virtual void ProgramEnding(int code) = 0;
};

}  // namespace pc
