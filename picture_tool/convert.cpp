/*
 * Turns a decoded RGBA image into a 16-colour PCX picture of the whole screen. PlaceOnScreen
 * checks the image and asks Place which area to take and where it goes. It converts that area to
 * premultiplied linear light through a shared 256-entry table, resamples it when the sizes differ,
 * and writes each pixel into a black ScreenImage or marks it transparent. ConvertToPcx then takes
 * a palette from PaletteFor, lets ChooseColours pick the indices, and hands them to EncodePcx.
 * DescribeConversion calls Place again, so its words describe the same areas the conversion uses.
 */
#include "convert.h"

#include <algorithm>
#include <array>

#include "adaptive_palette.h"
#include "dither.h"
#include "geometry.h"
#include "pc/video/screen_size.h"
#include "pcx_writer.h"
#include "resample.h"

namespace picture_tool {

namespace {

// Returns whether `image` has pixels and exactly as many bytes as its size says.
bool Whole(const RgbaImage& image) {
  // The positive checks come first, so the casts to uint32_t only ever see positive sizes. The
  // product is taken in 64 bits, so a size such as 70000x70000 cannot overflow before it is
  // compared.
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() ==
             uint64_t{static_cast<uint32_t>(image.width)} * static_cast<uint32_t>(image.height) * 4;
}

// Returns the linear value of each 8-bit sRGB component.
const std::array<float, 256>& LinearTable() {
  // A function-local static is built once, on the first call, and then shared by every later
  // conversion.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = SrgbToLinear(static_cast<float>(i) / 255.f);
    return t;
  }();
  return table;
}

// Returns the `area` of `image` in linear light, premultiplied by its alpha.
FloatImage LinearPart(const RgbaImage& image, const Area& area) {
  const std::array<float, 256>& linear = LinearTable();
  FloatImage part{area.width, area.height,
                  std::vector<float>(static_cast<size_t>(area.width) * area.height * 4)};
  float* q = part.rgba.data();
  for (int y = 0; y < area.height; ++y) {
    // Each row starts at column area.x of row area.y + y, stepping over the full image's rows of
    // image.width * 4 bytes.
    const uint8_t* p =
        image.pixels.data() + (static_cast<size_t>(area.y + y) * image.width + area.x) * 4;
    for (int x = 0; x < area.width; ++x, p += 4, q += 4) {
      const float a = p[3] / 255.f;
      // Premultiplying means a pixel's colour counts during resampling only as much as it is
      // opaque. It also blends the pixel over black: white at alpha 200 is stored as about 0.78.
      q[0] = linear[p[0]] * a, q[1] = linear[p[1]] * a, q[2] = linear[p[2]] * a, q[3] = a;
    }
  }
  return part;
}

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// Returns how the image goes on the screen, in words.
std::string Placing(const RgbaImage& image, Sizing sizing) {
  // Place is called with the same arguments as in PlaceOnScreen, so the crop and target sizes
  // named here match the conversion.
  const Placement p = Place(image.width, image.height, sizing);
  const std::string size = Size(image.width, image.height);
  const std::string shown = Size(p.source.width, p.source.height);
  const std::string target = Size(p.target.width, p.target.height);
  switch (sizing) {
    case Sizing::kFit:
      // The fit is unscaled only when the target equals the image's own size. For example, 640x100
      // is wider than 4:3, so it gets a 640x100 target and reads "640x100 centred, unscaled".
      return size + (p.Resampled() ? " fitted to " + target : " centred, unscaled");
    case Sizing::kFill:
      // The crop is named only when the shown area differs from the image: 1000x480 shows 640x480
      // and is "cropped to 640x480".
      return size + (shown == size ? "" : " cropped to " + shown) + " and scaled to " + target;
    case Sizing::kStretch:
      return size + " stretched to " + target;
    case Sizing::kNoScale:
      break;
  }
  // kNoScale lands here. 800x100 shows 640x100, giving "800x100 unscaled, cropped to 640x100".
  return size + " unscaled" + (shown == size ? "" : ", cropped to " + shown);
}

}  // namespace

ScreenImage PlaceOnScreen(const RgbaImage& image, Sizing sizing) {
  ScreenImage screen = BlackScreen();
  if (!Whole(image)) return screen;
  const Placement place = Place(image.width, image.height, sizing);
  FloatImage part = LinearPart(image, place.source);
  // Resized runs only when the sizes differ, so kNoScale never resamples, and neither does an
  // exact 640x480 image under any sizing.
  if (place.Resampled()) part = Resized(part, place.target.width, place.target.height);
  auto unit = [](float v) { return std::clamp(v, 0.f, 1.f); };
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      const float* p = &part.rgba[(static_cast<size_t>(y) * part.width + x) * 4];
      // Pixels outside the target area keep what BlackScreen gave them.
      const size_t to = static_cast<size_t>(place.target.y + y) * pc::kScreenWidth +
                        static_cast<size_t>(place.target.x + x);
      // Less than half opaque becomes colour 0; the rest is already over black.
      if (p[3] < 0.5f)
        screen.transparent[to] = 1;
      else
        screen.colours[to] = {unit(p[0]), unit(p[1]), unit(p[2])};
    }
  }
  return screen;
}

Palette PaletteFor(const ScreenImage& screen, const Options& options) {
  switch (options.palette) {
    case PaletteKind::kAdaptive:
      // An adaptive palette is built from the placed screen, which is why the screen has to be
      // placed before a palette is chosen.
      return AdaptivePalette(screen);
    case PaletteKind::kFromPicture:
      return PaletteFromHeader(options.colours);
    case PaletteKind::kStandard:
      break;
  }
  return StandardPalette();
}

std::vector<uint8_t> ConvertToPcx(const RgbaImage& image, const Options& options) {
  // The check is repeated here so that a bad image gives an empty vector rather than the encoded
  // black screen PlaceOnScreen would return.
  if (!Whole(image)) return {};
  const ScreenImage screen = PlaceOnScreen(image, options.sizing);
  const Palette palette = PaletteFor(screen, options);
  // Colours are chosen against palette.shown, while palette.header is what goes into the file.
  return EncodePcx(ChooseColours(screen, palette.shown, options.dither), palette.header);
}

std::string DescribeConversion(const RgbaImage& image, const Options& options) {
  if (!Whole(image)) return "no image";
  // These texts are indexed by the enums' integer values, so their order has to follow the order
  // of the enumerators.
  static const char* const kPalettes[] = {"standard colours", "16 colours of its own",
                                          "the given 16 colours"};
  static const char* const kDithers[] = {"no dithering", "ordered dithering", "diffusion",
                                         "diffusion for small clips"};
  return Placing(image, options.sizing) + ", " + kPalettes[static_cast<int>(options.palette)] +
         ", " + kDithers[static_cast<int>(options.dither)];
}

}  // namespace picture_tool
