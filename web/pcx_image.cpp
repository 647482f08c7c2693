/*
 * Decodes PCX pictures to RGBA. DecodePcx checks the header, refusing some layouts and sizes, and
 * builds a 256-entry palette. It then run-length unpacks every scan line in one pass with Unpack.
 * Each pixel's colour comes either straight from its planes (8 bits in 3 or 4 planes) or from
 * IndexAt's index looked up in the palette. A refused file gets a reason and leaves *image as it
 * was, and a decoded one gets an empty string.
 */
#include "web/pcx_image.h"

#include <array>

#include "pcx_layout/pcx_layout.h"

namespace web {

namespace {

// The run-length decoded bytes of the picture's scan lines, `count` of them;
// the runs may cross from one line to the next.
std::vector<uint8_t> Unpack(std::span<const uint8_t> data, bool encoded, size_t count) {
  std::vector<uint8_t> out;
  out.reserve(count);
  size_t i = 0;
  // The stream is decoded as one, so a run may cross line ends, and decoding stops at `count`
  // bytes whatever data follows.
  while (out.size() < count && i < data.size()) {
    uint8_t b = data[i++];
    size_t run = 1;
    // A byte with both top bits set is a run: its low six bits are the count and the next byte the
    // value. {0xC2, 7} gives 7, 7. A count of 0 writes nothing, and a run byte with no byte after
    // it repeats 0.
    if (encoded && (b & 0xC0) == 0xC0) {
      run = b & 0x3F;
      b = i < data.size() ? data[i++] : 0;
    }
    for (; run > 0 && out.size() < count; --run) out.push_back(b);
  }
  // Data that ends early is padded with 0.
  out.resize(count, 0);
  return out;
}

// Returns the colour index of pixel `x` of a line whose planes start at
// `line`, each `stride` bytes, `bits` bits a pixel.
int IndexAt(const uint8_t* line, int x, int bits, int planes, int stride) {
  int index = 0;
  for (int p = 0; p < planes; ++p) {
    const uint8_t* plane = line + static_cast<size_t>(p) * stride;
    const int bit = x * bits;
    // Pixels are packed from the high bits down. With 1 bit, x = 2 reads byte 0 shifted right by 8
    // - 1 - 2 = 5. With 4 bits, x = 1 reads byte 0's low nibble (shift 0).
    const int value = (plane[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
    // Plane p gives bits p*bits upward of the index. With 1 bit in 2 planes, index = plane 0's bit
    // + 2 * plane 1's bit.
    index |= value << (p * bits);
  }
  return index;
}

}  // namespace

std::string DecodePcx(std::span<const uint8_t> bytes, PcxImage* image) {
  if (bytes.size() < pcx_layout::kHeaderBytes) return "too short for a PCX file";
  const pcx_layout::Header h = pcx_layout::ReadHeader(bytes.data(), bytes.size());
  if (!pcx_layout::IsPcx(h)) return "not a PCX file";
  const int bits = h.bits, planes = h.planes;
  const bool indexed = (bits == 1 && planes >= 1 && planes <= 4) ||
                       ((bits == 2 || bits == 4 || bits == 8) && planes == 1);
  const bool direct = bits == 8 && (planes == 3 || planes == 4);
  // For example, 8 bits in 2 planes is refused here.
  if (!indexed && !direct) return pcx_layout::Describe(h) + ": a layout this page does not read";
  const int width = h.xmax - h.xmin + 1, height = h.ymax - h.ymin + 1;
  if (width <= 0 || height <= 0) return "a picture of no pixels";
  // The product is taken in 64 bits so that sizes like 60000x60000 (3.6e9 pixels) can't overflow
  // before the comparison.
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPcxPixels)
    return "too large: " + std::to_string(width) + "x" + std::to_string(height);
  const int stride = h.bytes_per_line;
  // Each plane's line must hold width*bits bits. A 2-pixel-wide 8-bit picture needs a stride of at
  // least 2.
  if (stride <= 0 || static_cast<int64_t>(stride) * 8 < static_cast<int64_t>(width) * bits)
    return "its lines are shorter than its width";

  // Colours of the indices: the 256 at the end of the file after byte 12, or the header's 16.
  std::array<uint32_t, 256> palette{};
  // 769 is the marker byte 12 plus 256 colours of 3 bytes. It is only looked for at 8 bits, and
  // only when the file holds a header and a whole tail.
  const size_t tail = 769;
  const bool has_256 = bits == 8 && bytes.size() >= pcx_layout::kHeaderBytes + tail &&
                       bytes[bytes.size() - tail] == 12;
  for (int i = 0; i < 256; ++i) {
    if (has_256) {
      const uint8_t* c = &bytes[bytes.size() - tail + 1 + 3 * i];
      palette[i] = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    } else if (bits == 8) {
      // i * 0x010101 puts i in each channel, from 0 up to 0xFFFFFF at 255.
      palette[i] = static_cast<uint32_t>(i * 0x010101);  // no palette: grey levels
    } else if (bits == 1 && planes == 1) {
      // One plane of 1 bit ignores the header palette: index 0 is black and 1 is white.
      palette[i] = i ? 0xFFFFFF : 0;
    } else if (i < 16) {
      const uint8_t* c = &h.palette[3 * i];
      palette[i] = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    }
  }

  const size_t line_bytes = static_cast<size_t>(stride) * planes;
  std::span<const uint8_t> data = bytes.subspan(pcx_layout::kHeaderBytes);
  // The palette tail is cut off so that it is not unpacked as pixel data.
  if (has_256) data = data.first(data.size() - tail);
  const std::vector<uint8_t> lines = Unpack(data, h.encoding == 1, line_bytes * height);
  image->width = width;
  image->height = height;
  // Every byte starts at 255, so alpha stays opaque unless a fourth plane writes it.
  image->rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    const uint8_t* line = &lines[line_bytes * y];
    uint8_t* out = &image->rgba[static_cast<size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x, out += 4) {
      if (direct) {
        // Plane c goes to channel c, so a fourth plane fills alpha.
        for (int c = 0; c < planes; ++c) out[c] = line[static_cast<size_t>(c) * stride + x];
        continue;
      }
      const uint32_t colour = palette[IndexAt(line, x, bits, planes, stride)];
      out[0] = static_cast<uint8_t>(colour >> 16);
      out[1] = static_cast<uint8_t>(colour >> 8);
      out[2] = static_cast<uint8_t>(colour);
    }
  }
  return "";
}

}  // namespace web
