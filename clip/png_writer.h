#pragma once

// Clips as indexed PNG images: 4 bits a pixel, so the colour indices survive.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace clip {

// Encodes `pixels` (width x height indices 0..15, row after row), each pixel
// scale x scale, with `colours` (0xRRGGBB) as the 16-entry palette, into *png.
// Returns an empty string, or what went wrong.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& pixels, int scale,
                      const std::array<uint32_t, 16>& colours, std::vector<uint8_t>* png);

}  // namespace clip
