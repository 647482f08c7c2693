#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

class TextMemory;
class Host;

// The BIOS text output at the cursor: writes cells into text memory in the
// current attribute, moves the cursor (CR, LF, wrap, scroll) and tells the host.
class ConsoleOutput {
 public:
  ConsoleOutput(TextMemory& text, Host& host);

  uint8_t attribute() const { return attr_; }
  void set_attribute(uint8_t attr) { attr_ = attr; }
  // Blanks the screen in the current attribute; cursor to the top left.
  void Clear();
  // Writes code page 437 text at the cursor; "\r" and "\n" move the cursor.
  void Write(std::string_view cp437);
  // Moves the cursor to 0-based (col, row).
  void GotoXY(int col, int row);
  // Hands the whole text screen to the host if it was written directly since
  // the console last wrote it.
  void Sync();

 private:
  void Scroll();
  TextMemory& text_;
  Host& host_;
  uint8_t attr_ = 0x07;
  uint64_t synced_version_ = 0;
};

}  // namespace pc
