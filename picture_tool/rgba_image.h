#pragma once

// An image as a decoder hands it over, before anything of the screen is
// decided: sRGB, straight (not premultiplied) alpha, 4 bytes a pixel.

#include <cstdint>
#include <vector>

namespace picture_tool {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // red, green, blue, alpha; row after row
};

}  // namespace picture_tool
