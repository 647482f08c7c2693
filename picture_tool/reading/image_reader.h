#pragma once

// Images of the eight formats read, each recognised by its signature and
// decoded by the image library's one decoder for it (PNG by libpng and binary
// PNM/PAM by our own reader, a row at a time), at a reduced size where the
// format allows and the screen needs no more.

#include <cstddef>
#include <cstdint>
#include <string>

#include "options.h"
#include "rgba_image.h"

namespace picture_tool {

// Images that declare more pixels than this are refused before they are decoded.
constexpr uint64_t kMaxImagePixels = 100'000'000;
// Images read a row at a time (PNG, binary PNM/PAM) whose width or height
// is more than this are refused before they are decoded.
constexpr uint64_t kMaxStreamedSide = uint64_t{1} << 20;

// Reads the first frame of the image in `data`, turned upright as its EXIF
// orientation says, into *image: at its size, or smaller where `sizing`
// shrinks it so much that fewer pixels show the same (at least twice the
// pixels of the screen's part, in each direction). Returns an empty string,
// or what the file is and why it is refused ("a truncated JPEG").
std::string DecodeImage(const uint8_t* data, size_t size, Sizing sizing, RgbaImage* image);

}  // namespace picture_tool
