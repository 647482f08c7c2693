#pragma once

// An image averaged down by boxes of k x k pixels in linear light as its rows
// stream in from a decoder, so that the image is never held whole: the first
// step of shrinking a photo, before the Lanczos resampling.

#include <cstddef>
#include <vector>

#include "rgba_image.h"

namespace picture_tool {

// Returns the linear values of the 65536 levels of a 16-bit sRGB component.
const std::vector<float>& LinearOf16Bits();

class BoxReducer {
 public:
  // For the top left `columns` x `rows` of an image, shrunk by `k`. Rows may
  // come in any order (the passes of an interlaced image) when `any_order`;
  // otherwise top down, and only one row of boxes is held.
  BoxReducer(size_t columns, size_t rows, size_t k, bool any_order);

  // Adds `count` pixels of row `y`, at x0, x0 + dx, ...: 4 floats each,
  // linear red, green, blue premultiplied by alpha, and alpha. Pixels outside
  // the part kept are left out.
  void Add(const float* rgba, size_t y, size_t x0, size_t dx, size_t count);

  // Returns the image of the boxes' means, straight alpha in sRGB, once every row is in.
  RgbaImage Finish();

 private:
  void Flush(size_t box_row);
  size_t columns_, rows_, k_, width_, height_;
  size_t first_ = 0;  // the first row of boxes held in sums_
  bool any_order_;
  std::vector<float> sums_;
  RgbaImage out_;
};

}  // namespace picture_tool
