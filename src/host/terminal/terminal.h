#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pc {
class TextMemory;
}

namespace host {

// Where text for the terminal goes, a piece at a time in order.
using TextOut = std::function<void(std::string_view)>;

// Shows the emulated text screen on an output: with colours and cursor moves
// when it is a terminal, as plain UTF-8 text otherwise. Text is handed on
// when an operation ends, not a character at a time.
class Terminal {
 public:
  Terminal(TextOut out, bool is_tty) : out_(std::move(out)), is_tty_(is_tty) {}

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
  // Hands the text gathered so far to the output.
  void Flush();
  TextOut out_;
  std::string pending_;
  bool is_tty_;
  int attr_ = -1;  // attribute the terminal is in; -1 unknown
};

// Returns the escape sequence that selects the colours and blinking of text attribute `attr`.
std::string SgrFor(uint8_t attr);

}  // namespace host
