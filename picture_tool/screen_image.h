#pragma once

// A picture on the 640x480 screen before its colours are chosen: linear
// light, each pixel already blended over black, and where it is transparent.

#include <cstdint>
#include <vector>

#include "colour.h"

namespace picture_tool {

struct ScreenImage {
  std::vector<Linear> colours;       // 640x480, row after row
  std::vector<uint8_t> transparent;  // 1 where the pixel becomes colour 0
};

// Returns a black screen with nothing transparent.
ScreenImage BlackScreen();

}  // namespace picture_tool
