/*
 * Holds the VGA state behind the window and the colour registers. A mode set zeroes the planes and
 * restores the map mask, sequencer index, palette registers and DAC, while port writes reach the
 * map mask only through sequencer index 02h. Pixel combines the four planes into a colour index,
 * and the version counter goes up on each change a host must redraw for.
 */
#include "pc/vga.h"

#include "pc/planar_pixel.h"

namespace pc {

namespace {
// Palette register defaults: EGA-compatible mapping onto the DAC.
constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
}  // namespace

// The index wraps at 16, so 17 gives colour 1.
Rgb6 DefaultDac(int i) { return kStandardColours[i & 15]; }

Vga::Vga() { SetMode(3); }

void Vga::SetMode(uint8_t mode) {
  mode_ = mode;
  for (auto& p : planes_) p.fill(0);
  map_mask_ = 0x0F;
  seq_index_ = 0;
  for (int i = 0; i < 16; ++i) palette_[i] = kDefaultPalette[i];
  dac_.fill(Rgb6{});
  // Only the 16 DAC entries the palette registers point at get colours; for example register 6
  // points at entry 20, which gets standard colour 6, and the other 240 entries stay black.
  for (int i = 0; i < 16; ++i) dac_[kDefaultPalette[i]] = kStandardColours[i];
  display_enabled_ = true;
  ++version_;
}

void Vga::OutPort(uint16_t port, uint8_t value) {
  if (port == 0x3C4) {
    seq_index_ = value;
  } else if (port == 0x3C5 && seq_index_ == 0x02) {
    // Only planes 0..3 exist, so the high bits are dropped: F3h keeps planes 0 and 1.
    map_mask_ = value & 0x0F;
  }
}

int Vga::Pixel(int x, int y) const { return PlanarPixel(planes_, x, y); }

void Vga::set_dac(int i, Rgb6 c) {
  // The index wraps to 0..255 and each component keeps its low 6 bits.
  dac_[i & 0xFF] = Rgb6{static_cast<uint8_t>(c.r & 63), static_cast<uint8_t>(c.g & 63),
                        static_cast<uint8_t>(c.b & 63)};
  ++version_;
}

}  // namespace pc
