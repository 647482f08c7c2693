/*
 * Builds a fixed 640x480 PCX test picture from a linear congruential generator with a constant
 * seed, so every call returns the same bytes.
 */
#include "support/detailed_picture.h"

#include "support/pcx_encoder.h"

namespace testing_support {

std::vector<uint8_t> DetailedPicturePcx() {
  PcxColorTable palette{};
  for (int i = 0; i < 16; ++i)
    palette[i] = {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t((i * 97) & 0xFF)};
  std::vector<uint8_t> px(640 * 480);
  uint32_t seed = 7;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      seed = seed * 1664525u + 1013904223u;
      uint8_t base = static_cast<uint8_t>((x / 96 + y / 60) % 16);
      bool flat = y >= 400;
      // Rows 400 and down take the colour of their 96x60 cell; the rest take the generator's top
      // four bits, an index 0..15.
      px[y * 640 + x] = flat ? base : static_cast<uint8_t>(seed >> 28);
    }
  return EncodePcx(px, 640, 480, palette);
}

}  // namespace testing_support
