/*
 * Turns 4-bit pixels into PCX image data. Each pixel row is split into four 1-bit plane lines, and
 * EncodeRuns encodes each plane line on its own after the header.
 */
#include "pcx_layout/pcx_encoder.h"

#include <algorithm>

#include "pcx_layout/pcx_layout.h"

namespace pcx_layout {

namespace {
// The count sits in the six low bits of a C0h marker byte, so 63 is the most it can hold.
constexpr size_t kMaxRun = 63;
}  // namespace

void EncodeRuns(const uint8_t* bytes, size_t size, size_t line, std::vector<uint8_t>* out) {
  // A line of 0 bytes would never advance, so nothing is written.
  if (line == 0) return;
  for (size_t start = 0; start < size; start += line) {
    const size_t end = std::min(size, start + line);
    for (size_t i = start; i < end;) {
      const uint8_t b = bytes[i];
      size_t n = 1;
      while (i + n < end && n < kMaxRun && bytes[i + n] == b) ++n;
      // For example five 00h bytes become C5h 00h, and a single C3h becomes C1h C3h.
      if (n > 1 || b >= 0xC0) out->push_back(static_cast<uint8_t>(0xC0 | n));
      out->push_back(b);
      i += n;
    }
  }
}

std::vector<uint8_t> EncodePlanar(const std::vector<uint8_t>& pixels, int width, int height,
                                  const std::array<uint8_t, 48>& palette) {
  const Header header = PlanarHeader(width, height, palette);
  // Plane lines are padded to an even byte count, and the padding bytes stay zero.
  const size_t line = static_cast<size_t>(header.bytes_per_line);
  // One scan line at a time: plane 0's line, then planes 1, 2 and 3.
  std::vector<uint8_t> planes(line * 4);
  std::vector<uint8_t> out = WriteHeader(header);
  for (int y = 0; y < height; ++y) {
    std::fill(planes.begin(), planes.end(), 0);
    // pixels must hold at least width * height bytes.
    const uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x)
      for (int p = 0; p < 4; ++p)
        if (row[x] & (1 << p))
          planes[p * line + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    // Passing line as the stride keeps runs from reaching across from one plane's line into the
    // next.
    EncodeRuns(planes.data(), planes.size(), line, &out);
  }
  return out;
}

}  // namespace pcx_layout
