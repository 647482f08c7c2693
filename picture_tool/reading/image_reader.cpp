#include "image_reader.h"

#include <magick/MagickCore.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "box_reducer.h"
#include "colour.h"
#include "geometry.h"
#include "image_format.h"
#include "magick_setup.h"
#include "pcx_layout/pcx_layout.h"
#include "png_reader.h"
#include "pnm_reader.h"

namespace picture_tool {

namespace {

struct ImageDeleter {
  void operator()(Image* image) const { DestroyImageList(image); }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

struct ExceptionDeleter {
  void operator()(ExceptionInfo* e) const { DestroyExceptionInfo(e); }
};
using ExceptionPtr = std::unique_ptr<ExceptionInfo, ExceptionDeleter>;

// What is known of the file before its pixels are decoded.
struct Declared {
  ImageFormat format = ImageFormat::kUnknown;
  size_t columns = 0, rows = 0;
  OrientationType orientation = UndefinedOrientation;
  bool streamed = false;  // read a row at a time by our own reader, not the image library
};

// Returns "a 640x480 PNG" ("an 800x600 BMP").
std::string Called(const Declared& d) {
  const std::string size = std::to_string(d.columns) + "x" + std::to_string(d.rows);
  const bool vowel = size[0] == '8' || ((size.rfind("11", 0) == 0 || size.rfind("18", 0) == 0) &&
                                        size.find('x') % 3 == 2);
  return (vowel ? "an " : "a ") + size + " " + FormatName(d.format);
}

// Returns the library's reason in `e`, on one line.
std::string Reason(const ExceptionInfo& e) {
  std::string why = e.reason != nullptr ? e.reason : "";
  if (e.description != nullptr && *e.description != '\0') why += std::string(": ") + e.description;
  // Without the " `NAME:' @ error/file.c/Function/line" of the library's source.
  why = why.substr(0, why.find(" @ "));
  const size_t quote = why.rfind(" `");
  if (quote != std::string::npos && why.back() == '\'') why.resize(quote);
  std::replace(why.begin(), why.end(), '\n', ' ');
  return why;
}

// Returns what a decoder's failure or warning in `e` makes of the file `d`.
std::string Failure(const Declared& d, const ExceptionInfo& e) {
  const std::string why = Reason(e), name = FormatName(d.format);
  if (e.severity == ResourceLimitError || e.severity == CacheError)
    return Called(d) + ", more than talvex-picture decodes in " +
           std::to_string(GetMagickResourceLimit(MemoryResource) >> 20) + " MB of memory";
  const std::string because = why.empty() ? "" : " (" + why + ")";
  for (const char* end : {"end of file", "end-of-file", "insufficient image data", "premature end",
                          "truncat", "unexpected end", "unable to read image data"})
    if (strcasestr(why.c_str(), end) != nullptr) return "a truncated " + name + because;
  return "a damaged " + name + because;
}

// Returns a new description of the image library's read of `data` by the
// decoder of `format`; the first frame only, of its size `hint` at least
// where the decoder can shrink (JPEG), its pixels left out when `ping`.
ImageInfo* ReadInfo(ImageFormat format, const std::string& hint, bool ping) {
  ImageInfo* info = AcquireImageInfo();
  const char* decoder = DecoderName(format);
  std::snprintf(info->magick, sizeof info->magick, "%s", decoder);
  std::snprintf(info->filename, sizeof info->filename, "%s:", decoder);
  info->affirm = MagickTrue;
  info->ping = ping ? MagickTrue : MagickFalse;
  info->scene = 0;
  info->number_scenes = 1;
  if (!hint.empty()) SetImageOption(info, "jpeg:size", hint.c_str());
  return info;
}

// Returns the image in `data` read as ReadInfo says; *e holds what went wrong.
ImagePtr Read(const uint8_t* data, size_t size, ImageFormat format, const std::string& hint,
              bool ping, ExceptionInfo* e) {
  ImageInfo* info = ReadInfo(format, hint, ping);
  Image* image = ping ? PingBlob(info, data, size, e) : BlobToImage(info, data, size, e);
  DestroyImageInfo(info);
  // Decoders report damage in the image's own exception (JPEG's premature end, say).
  if (image != nullptr) InheritException(e, &image->exception);
  return ImagePtr(image);
}

// Returns why the size `d` declares is refused, or "".
std::string SizeRefused(const Declared& d) {
  const uint64_t pixels = uint64_t{d.columns} * d.rows;
  if (pixels == 0) return Called(d);
  if (pixels > kMaxImagePixels) return Called(d) + ", more than 100 megapixels";
  // Read a row at a time without the image library: a row may not be longer than the limit.
  if (d.streamed)
    return std::max(d.columns, d.rows) > kMaxStreamedSide
               ? Called(d) + ", more than " + std::to_string(kMaxStreamedSide) + " pixels a side"
               : "";
  // The system's policy of the image library may allow less than the program asks.
  const uint64_t wide = GetMagickResourceLimit(WidthResource);
  const uint64_t high = GetMagickResourceLimit(HeightResource);
  if (d.columns > wide || d.rows > high)
    return Called(d) + ", more than the " + std::to_string(wide) + "x" + std::to_string(high) +
           " pixels this system's image library takes";
  return "";
}

// Reads the file's size and orientation without its pixels into *d: the size
// its header declares is checked before the library reads it.
std::string Probe(const uint8_t* data, size_t size, Declared* d) {
  uint64_t width = 0, height = 0;
  if (DeclaredSize(data, size, d->format, &width, &height)) {
    Declared declared = *d;
    declared.columns = width, declared.rows = height;
    std::string refused = SizeRefused(declared);
    if (!refused.empty()) return refused;
  }
  ExceptionPtr e(AcquireExceptionInfo());
  const ImagePtr image = Read(data, size, d->format, "", true, e.get());
  if (image == nullptr || e->severity >= ErrorException) {
    if (e->severity < ErrorException) e->severity = CorruptImageError;
    return Failure(*d, *e);
  }
  d->columns = image->columns;
  d->rows = image->rows;
  d->orientation = image->orientation;
  return SizeRefused(*d);
}

// Returns whether `orientation` turns the image by a quarter.
bool Turned(OrientationType orientation) {
  return orientation == LeftTopOrientation || orientation == RightTopOrientation ||
         orientation == RightBottomOrientation || orientation == LeftBottomOrientation;
}

// Returns by how much the image `d` may shrink before the screen's resampling
// with nothing lost: half of the smaller of its scales, at least 1.
double Reduction(const Declared& d, Sizing sizing) {
  if (sizing == Sizing::kNoScale) return 1;
  const bool turned = Turned(d.orientation);
  const int width = static_cast<int>(turned ? d.rows : d.columns);
  const int height = static_cast<int>(turned ? d.columns : d.rows);
  const Placement p = Place(width, height, sizing);
  const double scale = std::min(static_cast<double>(p.source.width) / p.target.width,
                                static_cast<double>(p.source.height) / p.target.height);
  return std::max(1.0, scale / 2);
}

// Returns the size a JPEG may shrink to while decoding, or "" to keep it.
std::string JpegHint(const Declared& d, double reduction) {
  if (d.format != ImageFormat::kJpeg || reduction < 2) return "";
  auto side = [&](size_t n) {
    return std::to_string(static_cast<size_t>(std::ceil(n / reduction)));
  };
  return side(d.columns) + "x" + side(d.rows);
}

// Returns the decoded first frame of `data`, upright and in sRGB, or a failure in *failure.
ImagePtr Decode(const uint8_t* data, size_t size, const Declared& d, const std::string& hint,
                std::string* failure) {
  ExceptionPtr e(AcquireExceptionInfo());
  ImagePtr image = Read(data, size, d.format, hint, false, e.get());
  // A warning leaves the image read unless its data is damaged or cut short;
  // an unknown TIFF tag, say, is no reason to refuse.
  if (image == nullptr || e->severity == CorruptImageWarning || e->severity >= ErrorException) {
    if (e->severity < ErrorException) e->severity = CorruptImageError;
    *failure = Failure(d, *e);
    return nullptr;
  }
  if (image->orientation != UndefinedOrientation && image->orientation != TopLeftOrientation) {
    ImagePtr upright(AutoOrientImage(image.get(), image->orientation, e.get()));
    if (upright == nullptr) {
      *failure = Failure(d, *e);
      return nullptr;
    }
    image = std::move(upright);
  }
  if (image->colorspace == CMYKColorspace) TransformImageColorspace(image.get(), sRGBColorspace);
  return image;
}

// ImageMagick reads a PCX of 1 bit in 1 plane as black for bit 1 and white
// for bit 0, whatever its header's palette says; netpbm and Paintbrush show
// its first two colours. Returns those (6 bytes: bit 0's, bit 1's), or
// nothing for any other file.
std::vector<uint8_t> OneBitPcxColours(const uint8_t* data, size_t size) {
  const pcx_layout::Header h = pcx_layout::ReadHeader(data, size);
  if (!pcx_layout::IsPcx(h) || h.bits != 1 || h.planes != 1) return {};
  // Two equal colours (an empty palette, say) leave bit 0 black and bit 1 white.
  if (std::equal(h.palette.begin(), h.palette.begin() + 3, h.palette.begin() + 3))
    return {0, 0, 0, 255, 255, 255};
  return {h.palette.begin(), h.palette.begin() + 6};
}

// Writes a row of `columns` 16-bit RGBA pixels to `out` as BoxReducer takes
// them: linear light premultiplied, and alpha.
void ToLinear(const uint16_t* rgba, size_t columns, const std::vector<uint8_t>& one_bit,
              float* out) {
  const std::vector<float>& linear = LinearOf16Bits();
  for (size_t n = 0; n < columns; ++n, rgba += 4, out += 4) {
    const float a = rgba[3] / 65535.f;
    for (int c = 0; c < 3; ++c) {
      // A white pixel of the 1-bit PCX is bit 0.
      const float v = one_bit.empty() ? linear[rgba[c]]
                                      : SrgbToLinear(one_bit[(rgba[c] < 0x8000) * 3 + c] / 255.f);
      out[c] = v * a;
    }
    out[3] = a;
  }
}

// Writes the top left `columns` x `rows` of `image` into *out, each pixel the
// mean of a box of `k` x `k` (fewer at the right and bottom edges).
std::string Export(Image* image, size_t columns, size_t rows, size_t k,
                   const std::vector<uint8_t>& one_bit, RgbaImage* out) {
  BoxReducer boxes(columns, rows, k, false);
  std::vector<uint16_t> row(columns * 4);
  std::vector<float> linear(columns * 4);
  ExceptionPtr e(AcquireExceptionInfo());
  for (size_t y = 0; y < rows; ++y) {
    if (ExportImagePixels(image, 0, static_cast<ssize_t>(y), columns, 1, "RGBA", ShortPixel,
                          row.data(), e.get()) == MagickFalse)
      return Reason(*e);
    ToLinear(row.data(), columns, one_bit, linear.data());
    boxes.Add(linear.data(), y, 0, 1, columns);
  }
  *out = boxes.Finish();
  return "";
}

// Reads the pixels of an image `d` with `reader` (PngReader, PnmReader), a
// row at a time, once its size is checked.
template <class Reader>
std::string ReadStreamed(Reader& reader, const Declared& d, Sizing sizing, RgbaImage* out) {
  const std::string refused = SizeRefused(d);
  if (!refused.empty()) return refused;
  // Unscaled, no more than the screen is ever shown.
  const bool unscaled = sizing == Sizing::kNoScale;
  const size_t columns = unscaled ? std::min<size_t>(d.columns, 640) : d.columns;
  const size_t rows = unscaled ? std::min<size_t>(d.rows, 480) : d.rows;
  return reader.ReadPixels(columns, rows, static_cast<size_t>(Reduction(d, sizing)), out);
}

// Reads the PNG in `data` with libpng, its rows averaged down as they come in.
std::string DecodePng(const uint8_t* data, size_t size, Sizing sizing, RgbaImage* out) {
  Declared d;
  d.format = ImageFormat::kPng;
  d.streamed = true;
  uint64_t declared_width = 0, declared_height = 0;
  // The header's size is checked before libpng reads a chunk.
  if (DeclaredSize(data, size, d.format, &declared_width, &declared_height)) {
    d.columns = declared_width, d.rows = declared_height;
    const std::string refused = SizeRefused(d);
    if (!refused.empty()) return refused;
  }
  PngReader reader(data, size);
  uint32_t width = 0, height = 0;
  std::string failure = reader.ReadHeader(&width, &height);
  if (!failure.empty()) return failure;
  d.columns = width, d.rows = height;
  return ReadStreamed(reader, d, sizing, out);
}

// Reads a binary PNM/PAM in `data` with our own reader into *out and returns
// true, its result in *failure; false for a kind left to the image library.
bool DecodedPnm(const uint8_t* data, size_t size, Sizing sizing, RgbaImage* out,
                std::string* failure) {
  PnmReader reader(data, size);
  uint32_t width = 0, height = 0;
  if (!reader.ReadHeader(&width, &height)) return false;
  Declared d;
  d.format = ImageFormat::kPnm;
  d.streamed = true;
  d.columns = width, d.rows = height;
  *failure = ReadStreamed(reader, d, sizing, out);
  return true;
}

}  // namespace

std::string DecodeImage(const uint8_t* data, size_t size, Sizing sizing, RgbaImage* out) {
  StartMagick();
  if (size == 0) return "an empty file";
  Declared declared;
  declared.format = RecognisedFormat(data, size);
  if (declared.format == ImageFormat::kUnknown) return RefusedFormat(data, size);
  if (declared.format == ImageFormat::kPng) return DecodePng(data, size, sizing, out);
  std::string failure;
  if (declared.format == ImageFormat::kPnm && DecodedPnm(data, size, sizing, out, &failure))
    return failure;
  failure = Probe(data, size, &declared);
  if (!failure.empty()) return failure;
  const std::string hint = JpegHint(declared, Reduction(declared, sizing));
  ImagePtr image = Decode(data, size, declared, hint, &failure);
  if (image == nullptr) return failure;
  Declared decoded = declared;
  decoded.columns = image->columns, decoded.rows = image->rows;
  decoded.orientation = TopLeftOrientation;
  // Unscaled, no more than the screen is ever shown.
  const bool unscaled = sizing == Sizing::kNoScale;
  const size_t columns = unscaled ? std::min<size_t>(decoded.columns, 640) : decoded.columns;
  const size_t rows = unscaled ? std::min<size_t>(decoded.rows, 480) : decoded.rows;
  const auto k = static_cast<size_t>(Reduction(decoded, sizing));
  failure = Export(image.get(), columns, rows, k, OneBitPcxColours(data, size), out);
  return failure.empty()
             ? ""
             : std::string("a damaged ") + FormatName(declared.format) + " (" + failure + ")";
}

}  // namespace picture_tool
