#pragma once

// PNG decoded by libpng row by row and averaged down as the rows come in, so
// that a photo of 100 megapixels is never held whole. Colours as the file
// holds them (palette, grey, 16 bits and tRNS expanded to RGBA), as sRGB.

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "rgba_image.h"

namespace picture_tool {

class PngReader {
 public:
  PngReader(const uint8_t* data, size_t size);
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader();

  // Reads the header into *width and *height. Returns an empty string, or why
  // the file is refused ("a truncated PNG", "a damaged PNG (IHDR: CRC error)").
  std::string ReadHeader(uint32_t* width, uint32_t* height);

  // Reads the pixels (after ReadHeader) of the top left `columns` x `rows`
  // into *out, each pixel the mean of a box of `k` x `k` in linear light.
  // Returns an empty string, or why the file is refused.
  std::string ReadPixels(size_t columns, size_t rows, size_t k, RgbaImage* out);

  // What libpng's calls see: plain data, so that its error's jump skips no destructor.
  struct Source {
    const uint8_t* data;
    size_t size, at;
    bool cut_short;     // the file ended before libpng had what it read
    char message[160];  // libpng's error
  };

 private:
  std::string Refused() const;
  Source source_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

}  // namespace picture_tool
