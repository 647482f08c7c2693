/*
 * Writes console text into text memory at the cursor and keeps the host in step with it. Every
 * Write and GotoXY first calls Sync, which hands the host the whole screen when text memory's
 * version differs from synced_version_, that is, when something stored there directly. After its
 * own stores the console records the new version, so its own writes never count as direct ones.
 */
#include "pc/video/console_output.h"

#include "pc/host.h"
#include "pc/video/text_memory.h"

namespace pc {

ConsoleOutput::ConsoleOutput(TextMemory& text, Host& host)
    : text_(text), host_(host), synced_version_(text.version()) {}

void ConsoleOutput::Clear() {
  text_.Fill(attr_);
  text_.cursor_row = text_.cursor_col = 0;
  // Fill bumped the version; recording it stops the next Sync from resending a screen the host
  // just cleared.
  synced_version_ = text_.version();
  host_.TextCleared(attr_);
}

// Copies each byte from one row (160 bytes) further on, moving rows 1..24 up a row, then blanks
// row 24 in the current attribute.
void ConsoleOutput::Scroll() {
  for (uint32_t i = 0; i + kTextColumns * 2 < kTextBytes; ++i)
    text_.Poke(i, text_.Peek(i + kTextColumns * 2));
  for (int c = 0; c < kTextColumns; ++c) {
    text_.Poke(TextMemory::CellOffset(kTextRows - 1, c), ' ');
    text_.Poke(TextMemory::CellOffset(kTextRows - 1, c) + 1, attr_);
  }
  text_.cursor_row = kTextRows - 1;
}

void ConsoleOutput::Write(std::string_view cp437) {
  Sync();
  for (unsigned char ch : cp437) {
    if (ch == '\r') {
      text_.cursor_col = 0;
    } else if (ch == '\n') {
      // A line feed leaves the column alone; text needs "\r\n" to start the next line at column 0.
      if (++text_.cursor_row >= kTextRows) Scroll();
    } else {
      uint32_t at = TextMemory::CellOffset(text_.cursor_row, text_.cursor_col);
      text_.Poke(at, ch);
      text_.Poke(at + 1, attr_);
      // Writing column 79 wraps to column 0 of the next row, scrolling when that row would be 25.
      if (++text_.cursor_col >= kTextColumns) {
        text_.cursor_col = 0;
        if (++text_.cursor_row >= kTextRows) Scroll();
      }
    }
  }
  synced_version_ = text_.version();
  host_.TextWritten(cp437, attr_);
}

void ConsoleOutput::GotoXY(int col, int row) {
  Sync();
  // An off-screen position is ignored and the host is not told, though Sync has already run.
  if (col < 0 || col >= kTextColumns || row < 0 || row >= kTextRows) return;
  text_.cursor_col = col;
  text_.cursor_row = row;
  host_.CursorMoved(col, row);
}

void ConsoleOutput::Sync() {
  if (text_.version() != synced_version_) {
    synced_version_ = text_.version();
    host_.TextScreenShown(text_);
  }
}

}  // namespace pc
