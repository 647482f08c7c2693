#pragma once

// Resizing in linear light by Lanczos' filter of 3 lobes, widened by the
// factor of reduction so that every source pixel counts when shrinking.

#include <vector>

namespace picture_tool {

// Pixels of 4 floats (linear red, green, blue premultiplied by alpha, and
// alpha), row after row.
struct FloatImage {
  int width = 0, height = 0;
  std::vector<float> rgba;
};

// Returns `image` resized to `width` x `height` (both at least 1); edges are
// taken as they are, nothing beyond them is invented.
FloatImage Resized(const FloatImage& image, int width, int height);

}  // namespace picture_tool
