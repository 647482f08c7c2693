#pragma once

#include "pc/registers.h"

namespace pc {

class Vga;
class TextMemory;

// Int 10h: function 0 (set video mode) and function 12h with BL 36h (refresh control).
class VideoBios {
 public:
  VideoBios(Vga& vga, TextMemory& text) : vga_(vga), text_(text) {}
  void Int10(Registers& regs);

 private:
  Vga& vga_;
  TextMemory& text_;
};

}  // namespace pc
