/*
 * Maps the run-time's console, keyboard, argument and halt calls onto the emulated machine from
 * pc::Pc(). InitCrt forces mode 3 only when the current mode is a graphics one, then takes the
 * console attribute from the screen.
 */
#include "platform/crt.h"

#include "pc/machine.h"
#include "pc/program_end.h"
#include "pc/registers.h"

namespace {

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }

pc::ConsoleOutput& Console() { return pc::Pc().console(); }

}  // namespace

void InitCrt() {
  pc::Machine& m = pc::Pc();
  if (!IsTextMode(m.vga().mode())) {
    pc::Registers r;
    r.ax = pc::Word(0x00, 0x03);
    pc::Intr(0x10, r);
  }
  const pc::TextMemory& text = m.text();
  // Bit 7 is blink, so masking it keeps only the colours: a cell attribute of 9Eh becomes 1Eh.
  Console().set_attribute(text.Attr(text.cursor_row, text.cursor_col) & 0x7F);
}

void TextColor(uint8_t color) {
  // Keeps background bits 4-6 only, so attribute 9Eh with colour 7 gives 17h, with blink dropped.
  Console().set_attribute(static_cast<uint8_t>((Console().attribute() & 0x70) | (color & 0x0F)));
}

void ClrScr() { Console().Clear(); }

void GotoXY(uint8_t x, uint8_t y) { Console().GotoXY(x - 1, y - 1); }

void Write(const std::string& text) { Console().Write(text); }

void WriteLn(const std::string& text) { Console().Write(text + "\r\n"); }

bool KeyPressed() { return pc::Pc().keyboard().KeyPressed(); }

uint8_t ReadKey() { return pc::Pc().keyboard().ReadKey(); }

std::string ParamStr1() {
  const auto& args = pc::Pc().args();
  if (args.empty()) return {};
  // The program sees a DOS string; the PC keeps the exact bytes it stands for.
  return pc::Pc().names().ToDos(args[0]);
}

void Halt(int code) { pc::Halt(code); }
