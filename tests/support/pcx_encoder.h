#pragma once

// PCX pictures for tests and benchmarks, written by the format's owner
// (pcx_layout/): 16 colours as 4 planes of 1 bit, version 5, run-length
// encoded, palette in the header.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// 8-bit red, green, blue for each of the 16 colour indices.
using PcxColorTable = std::array<std::array<uint8_t, 3>, 16>;

// Returns the bytes per plane line for `width` pixels: (width + 7) / 8, rounded up to even.
int PcxBytesPerLine(int width);

// Returns a 128-byte header for a `width` x `height` 4-plane picture with
// `bytes_per_line` bytes per plane line (only its low 16 bits are kept).
std::vector<uint8_t> PcxHeader(int width, int height, int bytes_per_line,
                               const PcxColorTable& palette);

// Returns `planes` (scan lines of 4 plane lines, each `bytes_per_line` long)
// run-length encoded one scan line at a time (a run may go on from one plane
// line to the next, as some writers do).
std::vector<uint8_t> PcxEncodeRows(const std::vector<uint8_t>& planes, int bytes_per_line);

// Returns the whole PCX file for `pixels` (row-major colour indices 0..15).
std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& pixels, int width, int height,
                               const PcxColorTable& palette);

// Writes `bytes` to `path`; returns whether all were written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testing_support
