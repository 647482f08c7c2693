/*
 * Turns the four VGA planes into 32-bit XRGB pixels: ColourTable resolves the sixteen colour
 * indices through the palette registers and the DAC once, and ConvertBytes spreads each plane byte
 * into eight pixels with a precomputed table.
 */
#include "host/frame/frame.h"

#include <algorithm>

#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace host {

namespace {

// For a plane byte, one byte per pixel (leftmost pixel in the lowest byte)
// holding that pixel's bit of the plane.
struct SpreadTable {
  uint64_t bits[256];
  // Bit 7 of the byte, the leftmost pixel, goes to the lowest byte of the word: 0x80 gives 1 and
  // 0x01 gives 1 << 56.
  constexpr SpreadTable() : bits() {
    for (int b = 0; b < 256; ++b) {
      uint64_t v = 0;
      for (int px = 0; px < 8; ++px)
        if (b & (0x80 >> px)) v |= uint64_t{1} << (8 * px);
      bits[b] = v;
    }
  }
};
constexpr SpreadTable kSpread;

}  // namespace

std::array<uint32_t, 16> ColourTable(const pc::Vga& vga) {
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) {
    pc::Rgb6 c = vga.dac(vga.palette_register(i) & 0x3F);
    colours[i] =
        (uint32_t{pc::Expand6(c.r)} << 16) | (uint32_t{pc::Expand6(c.g)} << 8) | pc::Expand6(c.b);
  }
  return colours;
}

void ConvertBytes(const pc::Vga& vga, const std::array<uint32_t, 16>& colours, int offset,
                  int count, uint32_t* out) {
  const uint8_t* p0 = vga.plane(0) + offset;
  const uint8_t* p1 = vga.plane(1) + offset;
  const uint8_t* p2 = vga.plane(2) + offset;
  const uint8_t* p3 = vga.plane(3) + offset;
  for (int i = 0; i < count; ++i) {
    // Shifting plane p's spread word left by p puts that plane's bit at bit p of every byte, so
    // each byte of idx holds one pixel's index 0..15.
    uint64_t idx = kSpread.bits[p0[i]] | (kSpread.bits[p1[i]] << 1) | (kSpread.bits[p2[i]] << 2) |
                   (kSpread.bits[p3[i]] << 3);
    uint32_t* o = out + i * 8;
    for (int px = 0; px < 8; ++px) o[px] = colours[(idx >> (8 * px)) & 0x0F];
  }
}

void ConvertFrame(const pc::Vga& vga, uint32_t* out) {
  if (!vga.display_enabled()) {
    std::fill(out, out + pc::kScreenPixels, 0u);
    return;
  }
  ConvertBytes(vga, ColourTable(vga), 0, pc::kScreenPixels / 8, out);
}

}  // namespace host
