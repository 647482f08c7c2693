/*
 * Parses the clip into colour indices and, only when the parser finishes cleanly, maps each index
 * through the 16-entry palette into opaque RGBA bytes.
 */
#include "web/clip_preview.h"

#include "clip_parser.h"
#include "pc/video/screen_size.h"

namespace web {

ClipPreview PreviewOf(const std::vector<uint8_t>& clip, const std::array<uint32_t, 16>& colours) {
  std::vector<uint8_t> indices;
  clip::ClipParser parser(&indices, pc::kScreenPixels);
  parser.Feed(clip.data(), clip.size());
  ClipPreview preview;
  // An invalid clip returns a preview of width 0, height 0 and no pixels.
  if (!parser.Finish()) return preview;
  preview.width = parser.width();
  preview.height = parser.height();
  preview.rgba.resize(indices.size() * 4);
  for (size_t i = 0; i < indices.size(); ++i) {
    // The mask keeps any index within the 16 colours.
    const uint32_t c = colours[indices[i] & 15];
    // For example, 0x336699 becomes the bytes 0x33, 0x66, 0x99, then alpha 255.
    preview.rgba[i * 4] = static_cast<uint8_t>(c >> 16);
    preview.rgba[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
    preview.rgba[i * 4 + 2] = static_cast<uint8_t>(c);
    preview.rgba[i * 4 + 3] = 255;
  }
  return preview;
}

}  // namespace web
