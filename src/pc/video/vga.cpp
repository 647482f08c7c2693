#include "pc/video/vga.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "pc/video/planar_pixel.h"

namespace pc {

namespace {
// Palette register defaults: EGA-compatible mapping onto the DAC.
constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
// Video memory is cleared a page of the host at a time.
constexpr int kClearPage = 4096;
static_assert(kPlaneBytes % kClearPage == 0);

// Zeroes `plane`, leaving alone the pages that are zero already: a page the
// program never wrote is only read, and stays out of the process's memory.
void ClearPlane(uint8_t* plane) {
  for (int at = 0; at < kPlaneBytes; at += kClearPage) {
    uint8_t* page = plane + at;
    if (std::any_of(page, page + kClearPage, [](uint8_t b) { return b != 0; }))
      std::memset(page, 0, kClearPage);
  }
}
}  // namespace

Rgb6 DefaultDac(int i) { return kStandardColours[i & 15]; }

Vga::Vga() : memory_(static_cast<uint8_t*>(std::calloc(4, kPlaneBytes))) {
  if (!memory_) throw std::bad_alloc();
  for (int p = 0; p < 4; ++p) planes_[p] = memory_.get() + p * kPlaneBytes;
  SetMode(3);
}

void Vga::SetMode(uint8_t mode) {
  mode_ = mode;
  for (uint8_t* p : planes_) ClearPlane(p);
  map_mask_ = 0x0F;
  seq_index_ = 0;
  for (int i = 0; i < 16; ++i) palette_[i] = kDefaultPalette[i];
  dac_.fill(Rgb6{});
  for (int i = 0; i < 16; ++i) dac_[kDefaultPalette[i]] = kStandardColours[i];
  display_enabled_ = true;
  ++version_;
}

void Vga::OutPort(uint16_t port, uint8_t value) {
  if (port == 0x3C4) {
    seq_index_ = value;
  } else if (port == 0x3C5 && seq_index_ == 0x02) {
    map_mask_ = value & 0x0F;
  }
}

int Vga::Pixel(int x, int y) const { return PlanarPixel(planes_, x, y); }

void Vga::set_dac(int i, Rgb6 c) {
  dac_[i & 0xFF] = Rgb6{static_cast<uint8_t>(c.r & 63), static_cast<uint8_t>(c.g & 63),
                        static_cast<uint8_t>(c.b & 63)};
  ++version_;
}

}  // namespace pc
