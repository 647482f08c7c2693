#pragma once

#include <array>
#include <cstdint>

namespace pc {
class Vga;
}

namespace host {

// Returns the 32-bit XRGB colour that each colour index 0..15 shows through the
// palette registers and the DAC.
std::array<uint32_t, 16> ColourTable(const pc::Vga& vga);

// Writes the 8 * `count` pixels of plane bytes offset .. offset + count - 1
// (eight pixels a byte, leftmost first) to `out` as entries of `colours`.
void ConvertBytes(const pc::Vga& vga, const std::array<uint32_t, 16>& colours, int offset,
                  int count, uint32_t* out);

// Fills `out` (pc::kScreenPixels, row after row) with the screen as 32-bit XRGB;
// all black while the display is switched off.
void ConvertFrame(const pc::Vga& vga, uint32_t* out);

}  // namespace host
