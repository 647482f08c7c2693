#include "pcx_writer.h"

#include <cstddef>

#include "pc/screen_size.h"

namespace picture_tool {

namespace {

constexpr int kBytesPerLine = pc::kScreenWidth / 8;
constexpr int kMaxRun = 63;

void PutWord(std::vector<uint8_t>* out, size_t at, int value) {
  (*out)[at] = static_cast<uint8_t>(value & 0xFF);
  (*out)[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Appends one plane line, run-length encoded: a byte of C0h or more always
// goes in a run, since alone it would read as a count.
void EncodeLine(const uint8_t* line, std::vector<uint8_t>* out) {
  for (int i = 0; i < kBytesPerLine;) {
    int run = 1;
    while (i + run < kBytesPerLine && run < kMaxRun && line[i + run] == line[i]) ++run;
    if (run > 1 || line[i] >= 0xC0) out->push_back(static_cast<uint8_t>(0xC0 | run));
    out->push_back(line[i]);
    i += run;
  }
}

}  // namespace

std::vector<uint8_t> EncodePcx(const std::vector<uint8_t>& indexes,
                               const std::array<uint8_t, 48>& palette) {
  if (indexes.size() != static_cast<size_t>(pc::kScreenPixels)) return {};
  std::vector<uint8_t> out(128, 0);
  out[0] = 10;  // PCX
  out[1] = 5;   // version 5
  out[2] = 1;   // run-length encoded
  out[3] = 1;   // bits per pixel in a plane
  PutWord(&out, 8, pc::kScreenWidth - 1);
  PutWord(&out, 10, pc::kScreenHeight - 1);
  PutWord(&out, 12, 72);
  PutWord(&out, 14, 72);
  for (size_t i = 0; i < palette.size(); ++i) out[16 + i] = palette[i];
  out[65] = 4;
  PutWord(&out, 66, kBytesPerLine);
  PutWord(&out, 68, 1);  // a colour palette
  PutWord(&out, 70, pc::kScreenWidth);
  PutWord(&out, 72, pc::kScreenHeight);

  uint8_t line[kBytesPerLine];
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    const uint8_t* row = indexes.data() + static_cast<size_t>(y) * pc::kScreenWidth;
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < kBytesPerLine; ++b) {
        uint8_t bits = 0;
        for (int px = 0; px < 8; ++px)
          bits = static_cast<uint8_t>(bits << 1 | ((row[b * 8 + px] >> plane) & 1));
        line[b] = bits;
      }
      EncodeLine(line, &out);
    }
  }
  return out;
}

}  // namespace picture_tool
