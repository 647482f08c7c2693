#include "image_reader.h"

#include <magick/MagickCore.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "colour.h"
#include "geometry.h"
#include "image_format.h"
#include "magick_setup.h"
#include "pcx_layout/pcx_layout.h"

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
    return Called(d) + ", more than talvex-picture decodes in its " +
           std::to_string(kMagickMemory >> 20) + " MB";
  for (const char* end : {"end of file", "end-of-file", "insufficient image data", "premature end",
                          "truncat", "unexpected end", "unable to read image data"})
    if (strcasestr(why.c_str(), end) != nullptr) return "a truncated " + name + " (" + why + ")";
  return "a damaged " + name + " (" + why + ")";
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
  info->subimage = 0;
  info->subrange = 1;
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

// Reads the file's size and orientation without its pixels into *d.
std::string Probe(const uint8_t* data, size_t size, Declared* d) {
  ExceptionPtr e(AcquireExceptionInfo());
  const ImagePtr image = Read(data, size, d->format, "", true, e.get());
  if (image == nullptr || e->severity >= ErrorException) {
    if (e->severity < ErrorException) e->severity = CorruptImageError;
    return Failure(*d, *e);
  }
  d->columns = image->columns;
  d->rows = image->rows;
  d->orientation = image->orientation;
  const uint64_t pixels = uint64_t{d->columns} * d->rows;
  if (pixels == 0) return Called(*d);
  if (pixels > kMaxImagePixels) return Called(*d) + ", more than 100 megapixels";
  return "";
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

// Adds `rows` rows of 16-bit RGBA pixels, `columns` each, to the sums of
// `k` x `k` boxes: linear light premultiplied and alpha, 4 floats a box.
void AddToBoxes(const uint16_t* rgba, size_t columns, size_t rows, size_t k,
                const std::vector<uint8_t>& one_bit, std::vector<float>* sums) {
  static const std::vector<float> linear = [] {
    std::vector<float> t(65536);
    for (size_t i = 0; i < t.size(); ++i) t[i] = SrgbToLinear(static_cast<float>(i) / 65535.f);
    return t;
  }();
  for (size_t n = 0; n < columns * rows; ++n) {
    const uint16_t* p = rgba + 4 * n;
    float* box = sums->data() + 4 * (n % columns / k);
    const float a = p[3] / 65535.f;
    for (int c = 0; c < 3; ++c) {
      // A white pixel of the 1-bit PCX is bit 0.
      const float v =
          one_bit.empty() ? linear[p[c]] : SrgbToLinear(one_bit[(p[c] < 0x8000) * 3 + c] / 255.f);
      box[c] += v * a;
    }
    box[3] += a;
  }
}

// Writes the boxes' means (`count` pixels in each) as sRGB, straight alpha, to `out`.
void PutBoxes(const std::vector<float>& sums, size_t count, uint8_t* out) {
  for (size_t i = 0; i < sums.size(); i += 4) {
    const float a = sums[i + 3];
    for (int c = 0; c < 3; ++c) {
      const float v = a > 0 ? std::clamp(sums[i + c] / a, 0.f, 1.f) : 0.f;
      out[i + c] = static_cast<uint8_t>(std::lround(LinearToSrgb(v) * 255));
    }
    out[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a / count, 0.f, 1.f) * 255));
  }
}

// Writes the top left `columns` x `rows` of `image` into *out, each pixel the
// mean of a box of `k` x `k` (fewer at the right and bottom edges).
std::string Export(Image* image, size_t columns, size_t rows, size_t k,
                   const std::vector<uint8_t>& one_bit, RgbaImage* out) {
  const size_t width = (columns + k - 1) / k, height = (rows + k - 1) / k;
  *out = {static_cast<int>(width), static_cast<int>(height),
          std::vector<uint8_t>(width * height * 4)};
  std::vector<uint16_t> band(columns * k * 4);
  std::vector<float> sums(width * 4);
  ExceptionPtr e(AcquireExceptionInfo());
  for (size_t y = 0; y < height; ++y) {
    const size_t band_rows = std::min(k, rows - y * k);
    if (ExportImagePixels(image, 0, static_cast<ssize_t>(y * k), columns, band_rows, "RGBA",
                          ShortPixel, band.data(), e.get()) == MagickFalse)
      return Reason(*e);
    std::fill(sums.begin(), sums.end(), 0.f);
    AddToBoxes(band.data(), columns, band_rows, k, one_bit, &sums);
    // The last box of a row may be narrower; its alpha is averaged over what it holds.
    const size_t last = columns - (width - 1) * k;
    for (int c = 0; c < 4 && last != k; ++c)
      sums[(width - 1) * 4 + c] *= static_cast<float>(k) / last;
    PutBoxes(sums, k * band_rows, out->pixels.data() + y * width * 4);
  }
  return "";
}

}  // namespace

std::string DecodeImage(const uint8_t* data, size_t size, Sizing sizing, RgbaImage* out) {
  StartMagick();
  if (size == 0) return "an empty file";
  Declared declared;
  declared.format = RecognisedFormat(data, size);
  if (declared.format == ImageFormat::kUnknown) return RefusedFormat(data, size);
  std::string failure = Probe(data, size, &declared);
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
