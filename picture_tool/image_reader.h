#pragma once

// Images of every common format, read through ImageMagick and placed on the
// 640x480 screen in linear light.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "options.h"
#include "palette.h"
#include "screen_image.h"

namespace picture_tool {

// Images that declare more pixels than this are refused before they are decoded.
constexpr uint64_t kMaxImagePixels = 100'000'000;

// Reads the image in `bytes` (its first frame, turned upright as its EXIF
// orientation says) and places it on the screen as `sizing` says, resampled
// in linear light with a Lanczos filter. Returns an empty string, or what is
// wrong with the image.
std::string ReadScreenImage(const std::vector<uint8_t>& bytes, Sizing sizing, ScreenImage* screen);

// Returns 16 colours that suit `screen`, chosen by ImageMagick's quantiser,
// 6 bits a component as the VGA takes them, the darkest as colour 0.
Palette AdaptivePalette(const ScreenImage& screen);

}  // namespace picture_tool
