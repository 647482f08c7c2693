#pragma once

#include <array>
#include <cstdint>

namespace pc {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr uint32_t kTextBytes = kTextColumns * kTextRows * 2;  // 4000
constexpr uint16_t kTextSegment = 0xB800;

// Colour text memory at B800h: cells of character then attribute, 160 bytes a row,
// and the BIOS cursor. Accesses outside the 4000 bytes are dropped.
class TextMemory {
 public:
  TextMemory() { Fill(0x07); }

  // Stores `value` at byte `offset`; an offset outside the memory is ignored.
  void Poke(uint32_t offset, uint8_t value) {
    if (offset < kTextBytes) {
      bytes_[offset] = value;
      ++version_;
    }
  }
  // Returns the byte at `offset`, 0 outside the memory.
  uint8_t Peek(uint32_t offset) const { return offset < kTextBytes ? bytes_[offset] : 0; }

  uint8_t Char(int row, int col) const { return Peek(CellOffset(row, col)); }
  uint8_t Attr(int row, int col) const { return Peek(CellOffset(row, col) + 1); }
  static uint32_t CellOffset(int row, int col) {
    return static_cast<uint32_t>(row * kTextColumns * 2 + col * 2);
  }

  // Blanks every cell in attribute `attr`.
  void Fill(uint8_t attr) {
    for (uint32_t i = 0; i < kTextBytes; i += 2) {
      bytes_[i] = ' ';
      bytes_[i + 1] = attr;
    }
    ++version_;
  }

  // Cursor position, 0-based.
  int cursor_row = 0;
  int cursor_col = 0;

  // Returns a number that changes on every store.
  uint64_t version() const { return version_; }

 private:
  std::array<uint8_t, kTextBytes> bytes_;
  uint64_t version_ = 0;
};

}  // namespace pc
