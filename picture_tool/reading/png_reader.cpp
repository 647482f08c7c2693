#include "png_reader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "box_reducer.h"

namespace picture_tool {

namespace {

using Source = PngReader::Source;

// libpng's errors end in a jump back to the setjmp of the call that read.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* source = static_cast<Source*>(png_get_error_ptr(png));
  std::snprintf(source->message, sizeof source->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings (an ancillary chunk's bad CRC, an unknown profile) change nothing read.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep into, size_t n) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (source->size - source->at < n) {
    source->cut_short = true;
    png_error(png, "the file ends");
  }
  std::memcpy(into, source->data + source->at, n);
  source->at += n;
}

// Reads the header and asks for every image as 8 or 16-bit grey, grey and
// alpha, RGB or RGBA; returns false on libpng's error.
bool ReadInfo(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_set_expand(png);  // palette to RGB, grey of 1-4 bits to 8, tRNS to alpha
  png_read_update_info(png, info);
  return true;
}

// Writes `count` pixels of `row`, `kChannels` samples of `kBytes` each (grey,
// grey and alpha, RGB or RGBA), as BoxReducer takes them.
template <int kBytes, int kChannels>
void ToLinear(const png_byte* row, size_t count, float* out) {
  const float* linear = LinearOf16Bits().data();
  constexpr bool kAlpha = kChannels % 2 == 0;
  for (size_t n = 0; n < count; ++n, row += kBytes * kChannels, out += 4) {
    const auto sample = [row](int c) {
      const png_byte* s = row + c * kBytes;
      return kBytes == 2 ? uint32_t{s[0]} << 8 | s[1] : s[0] * 257u;
    };
    const float a = kAlpha ? static_cast<float>(sample(kChannels - 1)) / 65535.f : 1.f;
    for (int c = 0; c < 3; ++c) out[c] = linear[sample(kChannels < 3 ? 0 : c)] * a;
    out[3] = a;
  }
}

using Converter = void (*)(const png_byte* row, size_t count, float* out);

// How the pixels come from libpng.
struct Layout {
  uint32_t width, height;
  Converter to_linear;
  bool interlaced;
};

// Returns the converter of the samples libpng hands over: 1 to 4 channels of 8 or 16 bits.
Converter ConverterFor(int channels, int depth) {
  static const Converter k8[] = {ToLinear<1, 1>, ToLinear<1, 2>, ToLinear<1, 3>, ToLinear<1, 4>};
  static const Converter k16[] = {ToLinear<2, 1>, ToLinear<2, 2>, ToLinear<2, 3>, ToLinear<2, 4>};
  return (depth == 16 ? k16 : k8)[channels - 1];
}

// Buffers of one row, made before libpng reads so that nothing is allocated
// between its setjmp and its jump.
struct Rows {
  std::vector<png_byte> bytes;
  std::vector<float> linear;
};

// Reads every row, pass by pass for an interlaced image, into `boxes`;
// returns false on libpng's error.
bool ReadRows(png_structp png, const Layout& l, Rows* rows, BoxReducer* boxes) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int passes = l.interlaced ? 7 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const uint32_t columns = l.interlaced ? PNG_PASS_COLS(l.width, pass) : l.width;
    const uint32_t height = l.interlaced ? PNG_PASS_ROWS(l.height, pass) : l.height;
    if (columns == 0 || height == 0) continue;
    const size_t x0 = l.interlaced ? PNG_COL_FROM_PASS_COL(0, pass) : 0;
    const size_t dx = l.interlaced ? size_t{1} << PNG_PASS_COL_SHIFT(pass) : 1;
    for (uint32_t r = 0; r < height; ++r) {
      png_read_row(png, rows->bytes.data(), nullptr);
      l.to_linear(rows->bytes.data(), columns, rows->linear.data());
      const size_t y = l.interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r;
      boxes->Add(rows->linear.data(), y, x0, dx, columns);
    }
  }
  return true;
}

}  // namespace

PngReader::PngReader(const uint8_t* data, size_t size) : source_{data, size, 0, false, ""} {
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source_, OnError, OnWarning);
  if (png_ != nullptr) info_ = png_create_info_struct(png_);
  if (info_ == nullptr) return;
  png_set_read_fn(png_, &source_, ReadBytes);
  // The size is checked before the pixels are read, against the program's own limits.
  png_set_user_limits(png_, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_crc_action(png_, PNG_CRC_DEFAULT, PNG_CRC_WARN_DISCARD);
}

PngReader::~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

std::string PngReader::Refused() const {
  if (source_.cut_short) return "a truncated PNG";
  return std::string("a damaged PNG (") + source_.message + ")";
}

std::string PngReader::ReadHeader(uint32_t* width, uint32_t* height) {
  if (info_ == nullptr) return "a PNG: not enough memory for libpng";
  if (!ReadInfo(png_, info_)) return Refused();
  *width = png_get_image_width(png_, info_);
  *height = png_get_image_height(png_, info_);
  return "";
}

std::string PngReader::ReadPixels(size_t columns, size_t rows, size_t k, RgbaImage* out) {
  const Layout layout = {
      png_get_image_width(png_, info_), png_get_image_height(png_, info_),
      ConverterFor(png_get_channels(png_, info_), png_get_bit_depth(png_, info_)),
      png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE};
  Rows buffers = {std::vector<png_byte>(png_get_rowbytes(png_, info_)),
                  std::vector<float>(size_t{layout.width} * 4)};
  BoxReducer boxes(columns, rows, k, layout.interlaced);
  LinearOf16Bits();  // its table made before libpng reads, as the buffers are
  if (!ReadRows(png_, layout, &buffers, &boxes)) return Refused();
  *out = boxes.Finish();
  return "";
}

}  // namespace picture_tool
