/*
 * Adapts pcx_layout to the test helpers' types: a palette is flattened to 48 bytes, and headers,
 * runs and whole files come from pcx_layout. WriteFileBytes writes through C stdio.
 */
#include "support/pcx_encoder.h"

#include <cstdio>

#include "pcx_layout/pcx_encoder.h"
#include "pcx_layout/pcx_layout.h"

namespace testing_support {

namespace {

std::array<uint8_t, 48> Flat(const PcxColorTable& palette) {
  std::array<uint8_t, 48> flat{};
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k < 3; ++k) flat[3 * i + k] = palette[i][k];
  return flat;
}

}  // namespace

int PcxBytesPerLine(int width) { return pcx_layout::PlaneLineBytes(width); }

std::vector<uint8_t> PcxHeader(int width, int height, int bytes_per_line,
                               const PcxColorTable& palette) {
  pcx_layout::Header header = pcx_layout::PlanarHeader(width, height, Flat(palette));
  // Overrides the computed line length, so a test can write a header that disagrees with its
  // width.
  header.bytes_per_line = bytes_per_line;
  return pcx_layout::WriteHeader(header);
}

std::vector<uint8_t> PcxEncodeRows(const std::vector<uint8_t>& planes, int bytes_per_line) {
  std::vector<uint8_t> out;
  // Each encoded scan line is four plane lines, bytes_per_line * 4 bytes.
  pcx_layout::EncodeRuns(planes.data(), planes.size(), static_cast<size_t>(bytes_per_line) * 4,
                         &out);
  return out;
}

std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& pixels, int width, int height,
                               const PcxColorTable& palette) {
  return pcx_layout::EncodePlanar(pixels, width, height, Flat(palette));
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // An empty buffer skips fwrite and counts as written. The result of fclose still decides,
  // because buffered data is flushed there.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace testing_support
