#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace pc {
class TextMemory;
}

namespace host {

// Shows the emulated text screen on a stream: with colours and cursor moves
// when it is a terminal, as plain UTF-8 text otherwise.
class Terminal {
 public:
  Terminal(std::ostream& out, bool is_tty) : out_(out), is_tty_(is_tty) {}

  // The screen was cleared in `attr`.
  void Cleared(uint8_t attr);
  // Code page 437 text was written at the cursor in `attr`.
  void Written(std::string_view cp437, uint8_t attr);
  // The cursor moved to 0-based (col, row).
  void CursorMoved(int col, int row);
  // The whole screen was written into text memory: shows all of it.
  void ScreenShown(const pc::TextMemory& text);
  // The program ends: attributes back to normal, output flushed.
  void Ending();


 private:
  void SetAttribute(uint8_t attr);
  std::ostream& out_;
  bool is_tty_;
  int attr_ = -1;  // attribute the terminal is in; -1 unknown
};

// Returns the escape sequence that selects the colours and blinking of text attribute `attr`.
std::string SgrFor(uint8_t attr);

}  // namespace host
