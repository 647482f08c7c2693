#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/pixel.h"

// Saved image layout: width - 1 and height - 1 as 16-bit little-endian words,
// a zero word, then for each row the four planes in order, each as
// (width + 7) / 8 bytes with the leftmost pixel in bit 7 and unused bits zero.

namespace {

constexpr uint32_t kHeaderBytes = 6;

void PutWord(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v & 0xFF);
  at[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetWord(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Returns the mask of the pixels of image byte i that belong to a row of w pixels.
uint8_t ValidMask(int i, int bytes_per_row, int w) {
  if (i < bytes_per_row - 1 || (w & 7) == 0) return 0xFF;
  return static_cast<uint8_t>(0xFF << (8 - (w & 7)));
}

// Returns whether k is one of a plane row's screen bytes.
bool OnRow(int k) { return k >= 0 && k < pc::kBytesPerRow; }

// Returns screen byte k of a plane row, 0 off the screen.
uint8_t ScreenByte(const uint8_t* row, int k) { return OnRow(k) ? row[k] : 0; }

// Combines `value` into screen byte `b` under `mask` with PutImage mode `mode`.
void Apply(uint8_t& b, uint8_t value, uint8_t mask, uint16_t mode) {
  value &= mask;
  switch (mode) {
    case 1:  // xor
      b ^= value;
      break;
    case 2:  // or
      b |= value;
      break;
    case 3:  // and
      b &= static_cast<uint8_t>(value | ~mask);
      break;
    case 4:  // not: copy of the inverse
      b = static_cast<uint8_t>((b & ~mask) | (~value & mask));
      break;
    default:  // copy
      b = static_cast<uint8_t>((b & ~mask) | value);
      break;
  }
}

}  // namespace

uint32_t ImageSize32(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  uint32_t w = static_cast<uint32_t>(std::abs(x2 - x1)) + 1;
  uint32_t h = static_cast<uint32_t>(std::abs(y2 - y1)) + 1;
  return kHeaderBytes + 4 * ((w + 7) / 8) * h;
}

uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  uint32_t size = ImageSize32(x1, y1, x2, y2);
  return size > 0xFFFF ? 0 : static_cast<uint16_t>(size);
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap) {
  RequireGraphics();
  if (bitmap == nullptr) return;
  int left = std::min(x1, x2), top = std::min(y1, y2);
  int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  int bpr = (w + 7) / 8;
  auto* out = static_cast<uint8_t*>(bitmap);
  PutWord(out, static_cast<uint16_t>(w - 1));
  PutWord(out + 2, static_cast<uint16_t>(h - 1));
  PutWord(out + 4, 0);
  out += kHeaderBytes;
  int k0 = left >> 3, shift = left & 7;
  for (int r = 0; r < h; ++r) {
    int y = top + r;
    for (int p = 0; p < 4; ++p, out += bpr) {
      if (y < 0 || y > pc::kMaxY) {
        std::memset(out, 0, static_cast<size_t>(bpr));
        continue;
      }
      const uint8_t* row = Plane(p) + y * pc::kBytesPerRow;
      // Pixels left or right of the screen read as 0.
      for (int i = 0; i < bpr; ++i) {
        int k = k0 + i;
        unsigned v = static_cast<unsigned>(ScreenByte(row, k)) << shift;
        if (shift) v |= ScreenByte(row, k + 1) >> (8 - shift);
        out[i] = static_cast<uint8_t>(v) & ValidMask(i, bpr, w);
      }
    }
  }
}

void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t mode) {
  RequireGraphics();
  if (bitmap == nullptr) return;
  const auto* in = static_cast<const uint8_t*>(bitmap);
  int w = GetWord(in) + 1, h = GetWord(in + 2) + 1;
  int bpr = (w + 7) / 8;
  in += kHeaderBytes;
  int k0 = x >> 3, shift = x & 7;
  for (int r = 0; r < h; ++r) {
    int row_y = y + r;
    if (row_y > pc::kMaxY) break;
    if (row_y < 0) {
      in += 4 * bpr;
      continue;
    }
    for (int p = 0; p < 4; ++p, in += bpr) {
      uint8_t* row = Plane(p) + row_y * pc::kBytesPerRow;
      for (int i = 0; i < bpr; ++i) {
        uint8_t m = ValidMask(i, bpr, w);
        uint8_t v = in[i];
        int k = k0 + i;
        // Image byte i spans screen bytes k (its high bits) and k + 1.
        if (OnRow(k)) Apply(row[k], v >> shift, static_cast<uint8_t>(m >> shift), mode);
        if (shift && OnRow(k + 1))
          Apply(row[k + 1], static_cast<uint8_t>(v << (8 - shift)),
                static_cast<uint8_t>(m << (8 - shift)), mode);
      }
    }
  }
  ScreenTouched();
}
