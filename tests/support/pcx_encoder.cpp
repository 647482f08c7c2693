#include "support/pcx_encoder.h"

#include <algorithm>
#include <cstdio>

namespace testing_support {

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

int PcxBytesPerLine(int width) {
  int bytes = (width + 7) / 8;
  return bytes + (bytes & 1);
}

std::vector<uint8_t> PcxHeader(int width, int height, int bytes_per_line,
                               const PcxColorTable& palette) {
  std::vector<uint8_t> h(128, 0);
  h[0] = 0x0A;  // manufacturer
  h[1] = 5;     // version
  h[2] = 1;     // run-length encoding
  h[3] = 1;     // bits per pixel and plane
  Put16(h, 8, width - 1);
  Put16(h, 10, height - 1);
  Put16(h, 12, 96);
  Put16(h, 14, 96);
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k < 3; ++k) h[16 + 3 * i + k] = palette[i][k];
  h[65] = 4;  // planes
  Put16(h, 66, bytes_per_line);
  Put16(h, 68, 1);  // colour palette
  return h;
}

std::vector<uint8_t> PcxEncodeRows(const std::vector<uint8_t>& planes, int bytes_per_line) {
  std::vector<uint8_t> out;
  size_t row = static_cast<size_t>(bytes_per_line) * 4;
  if (row == 0) return out;
  for (size_t start = 0; start < planes.size(); start += row) {
    size_t end = std::min(planes.size(), start + row);
    size_t i = start;
    while (i < end) {
      uint8_t b = planes[i];
      size_t n = 1;
      while (i + n < end && n < 63 && planes[i + n] == b) ++n;
      if (n > 1 || b >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | n));
      out.push_back(b);
      i += n;
    }
  }
  return out;
}

std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& pixels, int width, int height,
                               const PcxColorTable& palette) {
  int bpl = PcxBytesPerLine(width);
  std::vector<uint8_t> planes(static_cast<size_t>(bpl) * 4 * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t c = pixels[static_cast<size_t>(y) * width + x];
      for (int p = 0; p < 4; ++p)
        if (c & (1 << p))
          planes[(static_cast<size_t>(y) * 4 + p) * bpl + x / 8] |=
              static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  std::vector<uint8_t> file = PcxHeader(width, height, bpl, palette);
  std::vector<uint8_t> data = PcxEncodeRows(planes, bpl);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace testing_support
