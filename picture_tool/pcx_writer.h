#pragma once

// The picture Talvex shows, as a file: 640x480, 4 planes of 1 bit, PCX
// version 5, run-length encoded one plane line at a time, 16 colours in the header.

#include <array>
#include <cstdint>
#include <vector>

namespace picture_tool {

// Returns the PCX file for `indexes` (640x480 colour indices 0..15, row after
// row; only the low 4 bits count) with `palette` (16 x red, green, blue) in the
// header; nothing when `indexes` is not the whole screen.
std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& indexes,
                               const std::array<uint8_t, 48>& palette);

}  // namespace picture_tool
