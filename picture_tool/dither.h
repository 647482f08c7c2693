#pragma once

// Chooses each pixel's colour index from 16 colours: nearest, ordered or by
// error diffusion.

#include <array>
#include <cstdint>
#include <vector>

#include "colour.h"
#include "options.h"
#include "screen_image.h"

namespace picture_tool {

// Returns the 640x480 colour indices for `screen` on `palette` (the colours
// as the screen shows them). Transparent pixels get index 0.
std::vector<uint8_t> ChooseColours(const ScreenImage& screen, const std::array<Linear, 16>& palette,
                                   Dither dither);

}  // namespace picture_tool
