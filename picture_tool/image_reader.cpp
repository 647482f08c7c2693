#include "image_reader.h"

#include <Magick++.h>

#include <algorithm>
#include <mutex>
#include <numeric>

#include "geometry.h"
#include "pc/video/screen_size.h"
#include "pc/video/standard_palette.h"
#include "pcx_layout/pcx_layout.h"

namespace picture_tool {

namespace {

constexpr int kW = pc::kScreenWidth;

// Starts ImageMagick once, with limits that refuse what no picture needs:
// more pixels than kMaxImagePixels in memory, and no pixel cache on disk.
void StartMagick() {
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    Magick::ResourceLimits::area(kMaxImagePixels * 8);
    Magick::ResourceLimits::disk(0);
    Magick::ResourceLimits::listLength(1000);
  });
}

// Returns ImageMagick's reason without its " @ file/function/line" tail.
std::string Reason(const std::exception& e) {
  std::string what = e.what();
  const size_t at = what.find(" @ ");
  if (at != std::string::npos) what.resize(at);
  // A blob has no file name: "reason `'".
  if (what.size() >= 3 && what.compare(what.size() - 3, 3, " `'") == 0)
    what.resize(what.size() - 3);
  // "talvex-picture: " or the magick's own program name leads the text.
  const size_t colon = what.find(": ");
  if (colon != std::string::npos && colon < 40) what = what.substr(colon + 2);
  return what;
}

// Linear value of each 16-bit sRGB-encoded component.
const std::vector<float>& LinearTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(65536);
    for (size_t i = 0; i < t.size(); ++i) t[i] = SrgbToLinear(static_cast<float>(i) / 65535.f);
    return t;
  }();
  return table;
}

// Returns `pixels` (`channels` floats a pixel) resized from `from` to `to`
// by ImageMagick's Lanczos filter; `map` names the channels ("RGB", "I").
std::vector<float> Resized(const std::vector<float>& pixels, const char* map, int channels,
                           const Area& from, const Area& to) {
  Magick::Image image(from.width, from.height, map, Magick::FloatPixel, pixels.data());
  image.filterType(Magick::LanczosFilter);
  Magick::Geometry size(to.width, to.height);
  size.aspect(true);
  image.resize(size);
  std::vector<float> out(static_cast<size_t>(to.width) * to.height * channels);
  image.write(0, 0, to.width, to.height, channels == 1 ? "R" : map, Magick::FloatPixel, out.data());
  return out;
}

// Reads the first frame of `blob` into *image, upright and in sRGB.
void Decode(const Magick::Blob& blob, Magick::Image* image) {
  image->subImage(0);
  image->subRange(1);
  image->read(blob);
  image->autoOrient();
  if (image->colorSpace() == MagickCore::CMYKColorspace)
    image->colorSpace(MagickCore::sRGBColorspace);
  image->page(Magick::Geometry(0, 0, 0, 0));
}

// ImageMagick reads a PCX of 1 bit in 1 plane as black for bit 1 and white
// for bit 0, whatever its header's palette says; netpbm and Paintbrush show
// its first two colours. Puts those back into `raw` (16-bit RGBA).
void MendOneBitPcx(const std::vector<uint8_t>& bytes, std::vector<uint16_t>* raw) {
  const pcx_layout::Header h = pcx_layout::ReadHeader(bytes.data(), bytes.size());
  if (!pcx_layout::IsPcx(h) || h.bits != 1 || h.planes != 1) return;
  const bool same = std::equal(h.palette.begin(), h.palette.begin() + 3, h.palette.begin() + 3);
  // Two equal colours (an empty palette, say) leave bit 0 black and bit 1 white.
  const uint8_t zero[3] = {0, 0, 0}, one[3] = {255, 255, 255};
  const uint8_t* colour0 = same ? zero : &h.palette[0];
  const uint8_t* colour1 = same ? one : &h.palette[3];
  for (size_t i = 0; i + 3 < raw->size(); i += 4) {
    const uint8_t* c = (*raw)[i] >= 0x8000 ? colour0 : colour1;
    for (int k = 0; k < 3; ++k) (*raw)[i + k] = static_cast<uint16_t>(c[k] * 257);
  }
}

}  // namespace

std::string ReadScreenImage(const std::vector<uint8_t>& bytes, Sizing sizing, ScreenImage* screen) {
  StartMagick();
  if (bytes.empty()) return "an empty file";
  const Magick::Blob blob(bytes.data(), bytes.size());
  Magick::Image probe, image;
  // A warning leaves the image read, unless it stopped the reading before a
  // pixel came (its size is then 0x0); a truncated or damaged image is refused.
  auto refused = [&](const Magick::Image& read, const Magick::Warning& w) -> std::string {
    const bool sized = probe.columns() != 0 && probe.rows() != 0;
    if (!sized || read.columns() == 0 || read.rows() == 0)
      return sized ? "a damaged or truncated image" : "not a readable image (" + Reason(w) + ")";
    if (dynamic_cast<const Magick::WarningCorruptImage*>(&w) != nullptr)
      return "a damaged or truncated image (" + Reason(w) + ")";
    return "";  // an unknown TIFF tag, say
  };
  try {
    // The size the file declares, read without its pixels.
    try {
      probe.subImage(0);
      probe.subRange(1);
      probe.ping(blob);
    } catch (const Magick::Warning& w) {
      std::string failure = refused(probe, w);
      if (!failure.empty()) return failure;
    }
    const uint64_t declared = uint64_t{probe.columns()} * probe.rows();
    if (declared == 0) return "an image of 0x0 pixels";
    if (declared > kMaxImagePixels)
      return "declares " + std::to_string(probe.columns()) + "x" + std::to_string(probe.rows()) +
             " pixels, more than 100 megapixels";
    try {
      Decode(blob, &image);
    } catch (const Magick::Warning& w) {
      std::string failure = refused(image, w);
      if (!failure.empty()) return failure;
    }
  } catch (const Magick::ErrorResourceLimit& e) {
    return "too large to decode (" + Reason(e) + ")";
  } catch (const std::exception& e) {
    return "not a readable image (" + Reason(e) + ")";
  }
  const int width = static_cast<int>(image.columns()), height = static_cast<int>(image.rows());
  if (width == 0 || height == 0) return "an image of 0x0 pixels";
  const Placement place = Place(width, height, sizing);
  const Area& src = place.source;

  // The part shown, linear, blended over black (premultiplied), and its opacity.
  const size_t n = static_cast<size_t>(src.width) * src.height;
  std::vector<uint16_t> raw(n * 4);
  try {
    image.write(src.x, src.y, src.width, src.height, "RGBA", Magick::ShortPixel, raw.data());
  } catch (const std::exception& e) {
    return "not a readable image (" + Reason(e) + ")";
  }
  MendOneBitPcx(bytes, &raw);
  const std::vector<float>& linear = LinearTable();
  std::vector<float> rgb(n * 3), alpha(n);
  bool any_alpha = false;
  for (size_t i = 0; i < n; ++i) {
    const float a = raw[4 * i + 3] / 65535.f;
    any_alpha = any_alpha || raw[4 * i + 3] != 65535;
    alpha[i] = a;
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = linear[raw[4 * i + c]] * a;
  }
  raw = {};
  Area size{0, 0, src.width, src.height};
  if (place.Resampled()) {
    try {
      rgb = Resized(rgb, "RGB", 3, src, place.target);
      if (any_alpha) alpha = Resized(alpha, "I", 1, src, place.target);
    } catch (const std::exception& e) {
      return "can't be resized (" + Reason(e) + ")";
    }
    size = {0, 0, place.target.width, place.target.height};
  }

  *screen = BlackScreen();
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const size_t from = static_cast<size_t>(y) * size.width + x;
      const size_t to = static_cast<size_t>(place.target.y + y) * kW + place.target.x + x;
      // Less than half opaque becomes colour 0; the rest is already over black.
      if (any_alpha && alpha[from] < 0.5f) {
        screen->transparent[to] = 1;
        continue;
      }
      auto unit = [](float v) { return std::clamp(v, 0.f, 1.f); };
      screen->colours[to] = {unit(rgb[3 * from]), unit(rgb[3 * from + 1]), unit(rgb[3 * from + 2])};
    }
  }
  return "";
}

Palette AdaptivePalette(const ScreenImage& screen) {
  StartMagick();
  std::vector<float> srgb(screen.colours.size() * 3);
  for (size_t i = 0; i < screen.colours.size(); ++i) {
    const Linear& c = screen.colours[i];
    srgb[3 * i] = LinearToSrgb(c.r);
    srgb[3 * i + 1] = LinearToSrgb(c.g);
    srgb[3 * i + 2] = LinearToSrgb(c.b);
  }
  Magick::Image image(pc::kScreenWidth, pc::kScreenHeight, "RGB", Magick::FloatPixel, srgb.data());
  image.quantizeColors(16);
  image.quantizeDither(false);
  image.quantize();
  // Each colour as the DAC takes it, 6 bits a component, darkest first.
  std::vector<std::array<uint8_t, 3>> colours;
  for (size_t i = 0; i < image.colorMapSize(); ++i) {
    const Magick::ColorRGB c = image.colorMap(i);
    auto six = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 63 + 0.5); };
    colours.push_back({six(c.red()), six(c.green()), six(c.blue())});
  }
  colours.resize(16, colours.empty() ? std::array<uint8_t, 3>{} : colours.back());
  auto lightness = [](const std::array<uint8_t, 3>& c) {
    auto lin = [](uint8_t v) { return SrgbToLinear(pc::Expand6(v) / 255.f); };
    return ToOkLab({lin(c[0]), lin(c[1]), lin(c[2])}).l;
  };
  std::stable_sort(colours.begin(), colours.end(),
                   [&](const auto& x, const auto& y) { return lightness(x) < lightness(y); });
  std::array<uint8_t, 48> header{};
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k < 3; ++k) header[3 * i + k] = pc::Expand6(colours[i][k]);
  return PaletteFromHeader(header);
}

}  // namespace picture_tool
