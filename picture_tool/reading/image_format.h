#pragma once

// The image formats talvex-picture reads, recognised by their first bytes
// before any decoder sees the file, and the names of those it refuses.

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture_tool {

enum class ImageFormat { kUnknown, kPng, kJpeg, kGif, kBmp, kTiff, kWebp, kPnm, kPcx };

// Returns the format whose signature `data` begins with, or kUnknown.
ImageFormat RecognisedFormat(const uint8_t* data, size_t size);

// Returns the format's name for people ("PNG", "PNM/PAM").
const char* FormatName(ImageFormat format);

// Returns the name of the one decoder of the image library that reads it.
const char* DecoderName(ImageFormat format);

// Reads the size `data` (of `format`) declares in its header into *width
// and *height; returns false when the header is cut short or, for TIFF,
// not read here.
bool DeclaredSize(const uint8_t* data, size_t size, ImageFormat format, uint64_t* width,
                  uint64_t* height);

// Returns, for bytes of no format that is read, why they are refused: what
// they look like ("an SVG drawing") and the formats that are read.
std::string RefusedFormat(const uint8_t* data, size_t size);

}  // namespace picture_tool
