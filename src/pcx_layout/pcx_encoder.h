#pragma once

// PCX files written: the header (pcx_layout.h) and the run-length encoded
// planes that follow it. talvex-picture, the sample picture's tool, the tests
// and the benchmarks all write pictures through here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pcx_layout {

// Appends `size` bytes run-length encoded to *out: a run never crosses a
// multiple of `line` bytes and holds at most 63; a byte of C0h or more always
// goes in a run, since alone it would read as a count.
void EncodeRuns(const uint8_t* bytes, size_t size, size_t line, std::vector<uint8_t>* out);

// Returns the PCX file for `pixels` (`width` x `height` colour indices, row
// after row; only the low 4 bits count) as 4 planes of 1 bit, each plane
// line encoded on its own, with `palette` (16 x red, green, blue) in the header.
std::vector<uint8_t> EncodePlanar(const std::vector<uint8_t>& pixels, int width, int height,
                                  const std::array<uint8_t, 48>& palette);

}  // namespace pcx_layout
