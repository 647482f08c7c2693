#pragma once

// Binary PGM and PPM (P5, P6) and PAM (P7) of grey, grey and alpha, RGB or
// RGBA, read a row at a time and averaged down as the rows come in, so that
// a big one is never held whole. The text and 1-bit kinds (P1 to P4) and
// other PAM tuple types are left to the image library.

#include <cstddef>
#include <cstdint>
#include <string>

#include "rgba_image.h"

namespace picture_tool {

class PnmReader {
 public:
  PnmReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // Reads the header into *width and *height; returns false when it is not
  // a kind read here, or not whole.
  bool ReadHeader(uint32_t* width, uint32_t* height);

  // Reads the pixels (after ReadHeader) of the top left `columns` x `rows`
  // into *out, each pixel the mean of a box of `k` x `k` in linear light.
  // Returns an empty string, or "a truncated PNM/PAM".
  std::string ReadPixels(size_t columns, size_t rows, size_t k, RgbaImage* out) const;

 private:
  bool ReadPnmHeader();
  bool ReadPamHeader();
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;  // the first byte of the pixels, once the header is read
  uint32_t width_ = 0, height_ = 0, maxval_ = 0;
  int channels_ = 0;
};

}  // namespace picture_tool
