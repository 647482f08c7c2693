#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "pc/video/screen_size.h"
#include "pc/video/standard_palette.h"

namespace pc {

constexpr int kPlaneBytes = 65536;

// The VGA adapter: four 64 KiB planes behind the window at A000h, the sequencer's
// map mask, 16 palette registers, a 256-entry DAC and the display-enable switch.
class Vga {
 public:
  Vga();

  // Sets BIOS mode 3 (80x25 text) or 12h (640x480x16): clears the planes, resets
  // the map mask to all planes, the palette registers and the DAC to the defaults.
  void SetMode(uint8_t mode);
  // Returns the current BIOS video mode.
  uint8_t mode() const { return mode_; }
  bool graphics() const { return mode_ == 0x12; }

  // Port writes: 3C4h selects a sequencer register, 3C5h loads it (02h = map mask).
  void OutPort(uint16_t port, uint8_t value);
  // Returns the map mask (bits 0..3 enable planes 0..3 for window writes).
  uint8_t map_mask() const { return map_mask_; }

  // Stores `value` at A000:offset into every plane that the map mask enables.
  void WriteWindow(uint16_t offset, uint8_t value) {
    for (int p = 0; p < 4; ++p)
      if (map_mask_ & (1 << p)) planes_[p][offset] = value;
    ++version_;
  }

  // Direct plane access for the graphics library and the hosts.
  uint8_t* plane(int p) { return planes_[p]; }
  const uint8_t* plane(int p) const { return planes_[p]; }

  // Returns the colour index 0..15 of pixel (x, y) of the 640x480 screen.
  int Pixel(int x, int y) const;

  uint8_t palette_register(int i) const { return palette_[i]; }
  void set_palette_register(int i, uint8_t v) {
    palette_[i] = v & 0x3F;
    ++version_;
  }
  Rgb6 dac(int i) const { return dac_[i]; }
  void set_dac(int i, Rgb6 c);

  // Display enable (int 10h function 12h, BL 36h).
  bool display_enabled() const { return display_enabled_; }
  void set_display_enabled(bool on) {
    display_enabled_ = on;
    ++version_;
  }

  // Returns a number that changes whenever anything visible may have changed.
  uint64_t version() const { return version_; }
  // Marks the video state as changed (after direct plane writes).
  void Touch() { ++version_; }

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  // The planes' memory comes zeroed from the system, so that the pages the
  // program never writes (most of each 64 KiB plane) take no memory.
  std::unique_ptr<uint8_t, Free> memory_;
  std::array<uint8_t*, 4> planes_;
  uint8_t mode_ = 3;
  uint8_t seq_index_ = 0;
  uint8_t map_mask_ = 0x0F;
  std::array<uint8_t, 16> palette_;
  std::array<Rgb6, 256> dac_;
  bool display_enabled_ = true;
  uint64_t version_ = 1;
};

// Returns the default 16-colour palette's DAC value for colour register i (0..15).
Rgb6 DefaultDac(int i);

}  // namespace pc
