/*
 * Expands packed screen code into character and attribute byte pairs: Uncrunch walks the source
 * once, keeping the current attribute, the write offset and the start of the current line, and
 * StoreCells pokes each cell through the machine's text memory.
 */
#include "app/uncrunch.h"

#include "pc/machine.h"

namespace {

// Stores `count` cells of `ch` in `attr` from byte offset `pos` on; returns the offset after them.
uint32_t StoreCells(uint32_t pos, uint8_t ch, uint8_t attr, uint32_t count) {
  pc::TextMemory& text = pc::Pc().text();
  for (uint32_t i = 0; i < count; ++i, pos += 2) {
    text.Poke(pos, ch);
    text.Poke(pos + 1, attr);
  }
  return pos;
}

}  // namespace

void Uncrunch(const uint8_t* source, uint16_t dest, uint16_t length) {
  if (length == 0) return;
  uint8_t attr = 0;
  uint32_t pos = dest, line = dest;
  uint32_t i = 0;
  while (i < length) {
    uint8_t b = source[i++];
    if (b <= 15) {
      attr = static_cast<uint8_t>((attr & 0xF0) | b);
    } else if (b <= 23) {
      // Codes 16 to 23 set background bits 4 to 6 and keep blink and foreground; 17 gives (17 -
      // 16) << 4 = 0x10.
      attr = static_cast<uint8_t>((attr & 0x8F) | ((b - 16) << 4));
    } else if (b == 24) {
      line += pc::kTextColumns * 2;
      pos = line;
    } else if (b == 25) {
      if (i >= length) break;
      pos = StoreCells(pos, ' ', attr, source[i++] + 1u);
    } else if (b == 26) {
      if (i + 1 >= length) break;
      uint8_t n = source[i++];
      pos = StoreCells(pos, source[i++], attr, n + 1u);
    } else if (b == 27) {
      attr ^= 0x80;
    } else if (b >= 32) {
      pos = StoreCells(pos, b, attr, 1);
    }
  }
}
