#pragma once

// PCX pictures of the layouts Talvex does not show as it is (256 colours,
// 24-bit colour, 2 or 16 colours in other plane layouts, other sizes),
// decoded to straight RGBA for the page's conversion; the browser decodes
// no PCX.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace web {

// Pictures that declare more pixels than this are refused before decoding.
constexpr uint64_t kMaxPcxPixels = 50'000'000;

struct PcxImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel, row after row
};

// Decodes the PCX file `bytes` into *image. Returns an empty string, or what
// is wrong with the file ("8 bits in 2 planes: a layout no PCX writer uses").
// Data missing at the end counts as 0, as the program's reader takes it.
std::string DecodePcx(std::span<const uint8_t> bytes, PcxImage* image);

}  // namespace web
