/*
 * Turns events from the emulated text screen into text for a host output. On a terminal it adds
 * colour escapes, clears and cursor moves; otherwise it writes plain UTF-8 lines. Each public call
 * appends to pending_ and ends in Flush, so the output gets one piece per operation. attr_ holds
 * the attribute last sent, so an escape goes out only when the colour changes, and -1 forces the
 * next one.
 */
#include "host/terminal/terminal.h"

#include "pc/machine.h"
#include "pc/video/text_memory.h"

namespace host {

namespace {

// The text attribute's colour order (blue first) in the terminal's order (red first).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Returns the UTF-8 text of one character cell; NUL shows as a blank.
std::string CellText(uint8_t ch) {
  if (ch == 0) return " ";
  return pc::ScreenText(ch);
}

}  // namespace

// Bits 0–3 are the foreground, bits 4–6 the background and bit 7 blinking; foreground bit 3 picks
// the bright range. For 0x1F the foreground is 15, giving 90 + kAnsiColour[7] = 97, and the
// background is 1, giving 40 + kAnsiColour[1] = 44.
std::string SgrFor(uint8_t attr) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  std::string s = "\x1b[0;";
  s += std::to_string((fg & 8 ? 90 : 30) + kAnsiColour[fg & 7]);
  s += ';';
  s += std::to_string(40 + kAnsiColour[bg]);
  if (attr & 0x80) s += ";5";
  s += 'm';
  return s;
}

void Terminal::Flush() {
  if (pending_.empty()) return;
  out_(pending_);
  pending_.clear();
}

void Terminal::SetAttribute(uint8_t attr) {
  // attr_ is an int, so its -1 never equals a byte and always lets the escape through.
  if (attr_ == attr) return;
  pending_ += SgrFor(attr);
  attr_ = attr;
}

void Terminal::Cleared(uint8_t attr) {
  if (!is_tty_) return;
  // The reset and forgetting attr_ make SetAttribute send the escape even when attr matches, so
  // the clear runs in attr's colours.
  pending_ += "\x1b[0m";
  attr_ = -1;
  SetAttribute(attr);
  pending_ += "\x1b[2J\x1b[H";
  Flush();
}

void Terminal::Written(std::string_view cp437, uint8_t attr) {
  std::string text;
  for (unsigned char ch : cp437) {
    if (ch == '\r') {
      // Only a terminal gets carriage returns; plain output keeps bare newlines.
      if (is_tty_) text += '\r';
    } else if (ch == '\n') {
      text += '\n';
    } else {
      text += CellText(ch);
    }
  }
  if (is_tty_) SetAttribute(attr);
  pending_ += text;
  Flush();
}

void Terminal::CursorMoved(int col, int row) {
  if (!is_tty_) return;
  pending_ += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H';
  Flush();
}

void Terminal::ScreenShown(const pc::TextMemory& text) {
  for (int row = 0; row < pc::kTextRows; ++row) {
    std::string line;
    if (is_tty_) {
      pending_ += "\x1b[" + std::to_string(row + 1) + ";1H";
      for (int col = 0; col < pc::kTextColumns; ++col) {
        SetAttribute(text.Attr(row, col));
        pending_ += CellText(text.Char(row, col));
      }
      continue;
    }
    // Plain output drops trailing blanks and NULs, so an empty row becomes a bare newline.
    int end = pc::kTextColumns;
    while (end > 0 && (text.Char(row, end - 1) == ' ' || text.Char(row, end - 1) == 0)) --end;
    for (int col = 0; col < end; ++col) line += CellText(text.Char(row, col));
    pending_ += line + '\n';
  }
  // CursorMoved flushes everything gathered, so the last Flush finds nothing for a terminal.
  if (is_tty_) CursorMoved(text.cursor_col, text.cursor_row);
  Flush();
}

void Terminal::Ending() {
  if (is_tty_) pending_ += "\x1b[0m";
  attr_ = -1;
  Flush();
}

}  // namespace host
