#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace web {

// A clip as the page's list shows it: its pixels in the picture's colours.
struct ClipPreview {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel, row after row
};

// Returns the preview of the clip file `clip` through `colours` (0xRRGGBB of
// each colour index); none for a clip that is not valid.
ClipPreview PreviewOf(const std::vector<uint8_t>& clip, const std::array<uint32_t, 16>& colours);

}  // namespace web
