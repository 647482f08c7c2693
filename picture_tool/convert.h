#pragma once

// The conversion of a decoded image into the picture Talvex shows, without
// the image library: placed on the 640x480 screen, resampled in linear light,
// its colours chosen and written as a PCX file.

#include <cstdint>
#include <string>
#include <vector>

#include "options.h"
#include "palette.h"
#include "rgba_image.h"
#include "screen_image.h"

namespace picture_tool {

// Returns `image` placed on the screen as `sizing` says, resampled in linear
// light by a Lanczos filter, blended over black; pixels less than half opaque
// are transparent. A black screen for an image of no pixels.
ScreenImage PlaceOnScreen(const RgbaImage& image, Sizing sizing);

// Returns the palette `options` asks for: the standard one, the 16 colours in
// options.colours, or 16 that suit `screen`.
Palette PaletteFor(const ScreenImage& screen, const Options& options);

// Returns the PCX file's bytes for `image` converted as `options` says
// (sizing, dithering, the standard palette or the given 16 colours); nothing
// for an image whose pixels don't match its size.
std::vector<uint8_t> ConvertToPcx(const RgbaImage& image, const Options& options);

// Returns one line on what the conversion does, as "1024x768 fitted to
// 640x480, standard colours, diffusion".
std::string DescribeConversion(const RgbaImage& image, const Options& options);

}  // namespace picture_tool
