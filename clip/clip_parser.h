#pragma once

// Reading a clip file as it arrives: the 4-byte size header (width, height,
// 16 bits each, low byte first) and then (colour, count) run pairs that fill
// the rectangle row after row. The first fault ends the reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace clip {

class ClipParser {
 public:
  // When `pixels` is given, the clip's colour indices are appended to it, row
  // after row, unless the clip has more than max_pixels.
  explicit ClipParser(std::vector<uint8_t>* pixels = nullptr, uint64_t max_pixels = 0)
      : pixels_(pixels), max_pixels_(max_pixels) {}

  // Reads the next `size` bytes; returns false once a fault has been found.
  bool Feed(const uint8_t* data, size_t size);
  // Ends the input; returns whether the clip is valid.
  bool Finish();

  bool faulty() const { return !fault_.empty(); }
  // Whether the clip has more than max_pixels pixels, which were not kept.
  bool too_large() const { return too_large_; }
  // The first fault, and the byte offset it refers to.
  const std::string& fault() const { return fault_; }
  uint64_t fault_offset() const { return fault_offset_; }

  uint16_t width() const { return width_; }
  uint16_t height() const { return height_; }
  uint64_t pixel_count() const { return uint64_t{width_} * height_; }
  uint64_t runs() const { return runs_; }
  uint64_t bytes() const { return offset_; }

 private:
  void Fail(uint64_t offset, std::string what);
  void Run(uint8_t colour, uint8_t count);

  std::vector<uint8_t>* pixels_;
  uint64_t max_pixels_;
  uint8_t header_[4] = {};
  uint16_t width_ = 0, height_ = 0;
  uint64_t offset_ = 0;  // bytes read so far
  uint64_t filled_ = 0;  // pixels the runs have covered
  uint64_t runs_ = 0;
  bool too_large_ = false;
  int colour_ = -1;  // colour byte of a pair whose count is still to come
  std::string fault_;
  uint64_t fault_offset_ = 0;
};

}  // namespace clip
