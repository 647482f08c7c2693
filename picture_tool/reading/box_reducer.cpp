/*
 * Averages an image down by k x k boxes as its rows arrive. Add accumulates premultiplied linear
 * RGBA into per-box sums, Flush turns a row of boxes into 8-bit sRGB with straight alpha, and
 * Finish flushes the rest and moves the image out, so it comes last and once. Top-down mode reuses
 * a single row of sums; any-order mode keeps every row until Finish.
 */
#include "box_reducer.h"

#include <algorithm>
#include <cmath>

#include "colour.h"

namespace picture_tool {

const std::vector<float>& LinearOf16Bits() {
  static const std::vector<float> table = [] {
    std::vector<float> t(65536);
    for (size_t i = 0; i < t.size(); ++i) t[i] = SrgbToLinear(static_cast<float>(i) / 65535.f);
    return t;
  }();
  return table;
}

// k below 1 becomes 1; 1000 columns with k = 3 give 334 boxes, the last one column wide.
BoxReducer::BoxReducer(size_t columns, size_t rows, size_t k, bool any_order)
    : columns_(columns),
      rows_(rows),
      k_(std::max<size_t>(k, 1)),
      width_((columns + k_ - 1) / k_),
      height_((rows + k_ - 1) / k_),
      any_order_(any_order),
      sums_(width_ * (any_order ? height_ : 1) * 4) {
  out_ = {static_cast<int>(width_), static_cast<int>(height_),
          std::vector<uint8_t>(width_ * height_ * 4)};
}

void BoxReducer::Add(const float* rgba, size_t y, size_t x0, size_t dx, size_t count) {
  if (y >= rows_) return;
  const size_t box_row = y / k_;
  // Rows top down: the boxes above are complete.
  for (; !any_order_ && first_ < box_row; ++first_) Flush(first_);
  float* sums = sums_.data() + (any_order_ ? box_row * width_ * 4 : 0);
  size_t x = x0, box = x0 / k_, edge = (box + 1) * k_;
  for (size_t i = 0; i < count && x < columns_; ++i, x += dx, rgba += 4) {
    // The box is recomputed only on crossing its right edge; with dx > 1 one step may jump several
    // boxes, hence the division.
    if (x >= edge) box = x / k_, edge = (box + 1) * k_;
    float* s = sums + box * 4;
    s[0] += rgba[0], s[1] += rgba[1], s[2] += rgba[2], s[3] += rgba[3];
  }
}

// Writes the means of the boxes of `box_row` to the image; clears their sums
// when only one row of boxes is held.
void BoxReducer::Flush(size_t box_row) {
  float* sums = sums_.data() + (any_order_ ? box_row * width_ * 4 : 0);
  uint8_t* out = out_.pixels.data() + box_row * width_ * 4;
  const size_t high = std::min(k_, rows_ - box_row * k_);
  for (size_t b = 0; b < width_; ++b, sums += 4, out += 4) {
    // The boxes at the right and bottom edges may hold fewer pixels.
    const size_t wide = std::min(k_, columns_ - b * k_);
    const float a = sums[3];
    for (int c = 0; c < 3; ++c) {
      // Premultiplied sums over the alpha sum give the mean straight colour; a fully transparent
      // box is black.
      const float v = a > 0 ? std::clamp(sums[c] / a, 0.f, 1.f) : 0.f;
      out[c] = static_cast<uint8_t>(std::lround(LinearToSrgb(v) * 255));
    }
    // Divided by the box's full area, so pixels never added count as transparent: 9 opaque pixels
    // in a 3 x 3 box give 1.
    const float alpha = a / static_cast<float>(wide * high);
    out[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
    if (!any_order_) std::fill(sums, sums + 4, 0.f);
  }
}

RgbaImage BoxReducer::Finish() {
  for (; first_ < height_; ++first_) Flush(first_);
  return std::move(out_);
}

}  // namespace picture_tool
