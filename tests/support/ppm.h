#pragma once

// Binary PPM pictures (P6, maxval 255) for tests that compare with netpbm or
// with screenshots.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// An RGB picture read from a PPM file.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  // Returns 0xRRGGBB of pixel (x, y).
  uint32_t At(int x, int y) const;
};

// Returns whether `path` held a binary PPM (P6, maxval 255) and fills `image`.
bool ReadPpm(const std::string& path, RgbImage& image);
// Returns whether `bytes` held a binary PPM and fills `image`.
bool ParsePpm(const std::string& bytes, RgbImage& image);
// Writes a width x height binary PPM whose pixel (x, y) is `at`(x, y) as
// 0xRRGGBB; returns whether it was written whole.
bool WritePpm(const std::string& path, int width, int height,
              const std::function<uint32_t(int, int)>& at);

}  // namespace testing_support
