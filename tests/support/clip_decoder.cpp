/*
 * Decodes a clip file into a Clip: a four-byte little-endian width and height, then (colour,
 * count) byte pairs expanded into row-major pixels. On the first problem it returns a message and
 * leaves *clip holding the header and the runs decoded so far.
 */
#include "support/clip_decoder.h"

#include <fstream>
#include <iterator>

namespace testing_support {

std::string DecodeClip(const std::vector<uint8_t>& bytes, Clip* clip) {
  *clip = Clip();
  if (bytes.size() < 4) return "header shorter than 4 bytes";
  if ((bytes.size() - 4) % 2 != 0) return "odd byte after the last run";
  // Little-endian: bytes 0x80, 0x02 give 640.
  clip->width = bytes[0] | bytes[1] << 8;
  clip->height = bytes[2] | bytes[3] << 8;
  const size_t total = static_cast<size_t>(clip->width) * clip->height;
  clip->pixels.reserve(total);
  for (size_t i = 4; i < bytes.size(); i += 2) {
    const uint8_t colour = bytes[i], count = bytes[i + 1];
    if (colour > 15) return "colour above 15 at offset " + std::to_string(i);
    if (count == 0) return "zero count at offset " + std::to_string(i + 1);
    // Checked before inserting, so pixels never grows past width x height.
    if (clip->pixels.size() + count > total) return "runs exceed width x height";
    clip->pixels.insert(clip->pixels.end(), count, colour);
    ++clip->runs;
  }
  if (clip->pixels.size() != total) return "runs fall short of width x height";
  return {};
}

}  // namespace testing_support
