#pragma once

// A small reader of clip files for tests: the size header and (colour, count) runs.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A decoded clip: width x height colour indices, row by row.
struct Clip {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int runs = 0;

  // Returns the colour at column x, row y of the clip.
  int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes clip file bytes into *clip; returns an empty string, or what is wrong
// (short header, odd tail, zero count, colour above 15, counts not adding up).
std::string DecodeClip(const std::vector<uint8_t>& bytes, Clip* clip);

}  // namespace testing_support
