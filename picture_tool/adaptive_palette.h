#pragma once

// 16 colours chosen for one picture, by cutting its colours at the median.

#include "palette.h"
#include "screen_image.h"

namespace picture_tool {

// Returns 16 colours that suit `screen` (its pixels that are not
// transparent), 6 bits a component as the VGA takes them, the darkest as
// colour 0.
Palette AdaptivePalette(const ScreenImage& screen);

}  // namespace picture_tool
