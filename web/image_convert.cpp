// The page's pictures that Talvex does not show as they are: the browser's
// decoded images and PCX files of other layouts, converted to the picture
// Talvex shows by talvex-picture's own conversion (fitted, standard colours,
// diffusion).

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "convert.h"
#include "options.h"
#include "rgba_image.h"
#include "web/pcx_image.h"

namespace {

std::string last_line;  // what the last call did, or what went wrong

// Returns `bytes` in a block of the program's memory that the page frees.
uint8_t* Handed(const std::vector<uint8_t>& bytes, int* size) {
  auto* out = static_cast<uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (out && !bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  *size = out ? static_cast<int>(bytes.size()) : 0;
  return out;
}

}  // namespace

extern "C" {

// Converts the straight-alpha sRGB pixels `rgba` (width x height) of the
// image `name`; returns the PCX file (its size in *size), or null.
EMSCRIPTEN_KEEPALIVE uint8_t* web_convert(const char* name, const uint8_t* rgba, int width,
                                          int height, int* size) {
  picture_tool::RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  const picture_tool::Options options;
  const std::vector<uint8_t> pcx = picture_tool::ConvertToPcx(image, options);
  last_line =
      std::string("converted ") + name + ": " + picture_tool::DescribeConversion(image, options);
  return Handed(pcx, size);
}

// Decodes the PCX file `bytes` of a layout Talvex does not show as it is into
// straight RGBA; returns the pixels (*width x *height), or null with the
// reason in web_line().
EMSCRIPTEN_KEEPALIVE uint8_t* web_decode_pcx(const uint8_t* bytes, int size, int* width,
                                             int* height, int* rgba_size) {
  web::PcxImage image;
  last_line = web::DecodePcx(std::span<const uint8_t>(bytes, static_cast<size_t>(size)), &image);
  if (!last_line.empty()) return nullptr;
  *width = image.width;
  *height = image.height;
  return Handed(image.rgba, rgba_size);
}

// Returns what the last call did, or what went wrong.
EMSCRIPTEN_KEEPALIVE const char* web_line() { return last_line.c_str(); }

}  // extern "C"
