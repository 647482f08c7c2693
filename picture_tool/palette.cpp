/*
 * Builds Palette values from 48 header bytes, three for each of 16 colours, with each colour also
 * kept in linear light as the screen shows it.
 */
#include "palette.h"

#include "pc/video/standard_palette.h"

namespace picture_tool {

Palette PaletteFromHeader(const std::array<uint8_t, 48>& header) {
  Palette p;
  p.header = header;
  auto shown = [&](int i) {
    // Each byte loses its low 2 bits for the 6-bit DAC; 0xFF becomes 63 before Expand6.
    return SrgbToLinear(pc::Expand6(static_cast<uint8_t>(header[i] >> 2)) / 255.f);
  };
  for (int i = 0; i < 16; ++i) p.shown[i] = {shown(3 * i), shown(3 * i + 1), shown(3 * i + 2)};
  return p;
}

Palette StandardPalette() {
  std::array<uint8_t, 48> header{};
  for (int i = 0; i < 16; ++i) {
    const pc::Rgb6& c = pc::kStandardColours[i];
    header[3 * i] = pc::Expand6(c.r);
    header[3 * i + 1] = pc::Expand6(c.g);
    header[3 * i + 2] = pc::Expand6(c.b);
  }
  return PaletteFromHeader(header);
}

}  // namespace picture_tool
