/*
 * Refuses indexes that don't cover the whole screen, then hands them to the planar PCX encoder
 * with the screen's size.
 */
#include "pcx_writer.h"

#include <cstddef>

#include "pc/video/screen_size.h"
#include "pcx_layout/pcx_encoder.h"

namespace picture_tool {

std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& indexes,
                               const std::array<uint8_t, 48>& palette) {
  if (indexes.size() != static_cast<size_t>(pc::kScreenPixels)) return {};
  return pcx_layout::EncodePlanar(indexes, pc::kScreenWidth, pc::kScreenHeight, palette);
}

}  // namespace picture_tool
