#pragma once

#include "pc/registers.h"

namespace pc {

class Host;
class Vga;
class TextMemory;

// Int 10h: function 0 (set video mode) and function 12h with BL 36h (refresh
// control). Setting a text mode clears the screen, and the host shows that.
class VideoBios {
 public:
  VideoBios(Vga& vga, TextMemory& text, Host& host) : vga_(vga), text_(text), host_(host) {}
  void Int10(Registers& regs);

 private:
  Vga& vga_;
  TextMemory& text_;
  Host& host_;
};

}  // namespace pc
