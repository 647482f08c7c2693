// Writes Talvex's icon into a hicolor icon tree: DIR/scalable/apps/talvex.svg
// and DIR/NxN/apps/talvex.png for each size, all drawn from one 16x16 picture
// in the standard 16 colours, so every size shows the same pixels.

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "palette.h"
#include "png_writer.h"

namespace {

// A landscape in a dark frame, with a dashed selection being cut out of it.
// Each character is a colour index in hexadecimal.
constexpr std::array<const char*, 16> kPicture = {
    "8888888888888888",  //
    "8999999999999998",  //
    "89999999999ee998",  //
    "8999999999eeee98",  //
    "8f0f0f0f0f9ee998",  //
    "8099999990999998",  //
    "8f9999999f999998",  //
    "80999aa990999998",  //
    "8f99aaaa9f999aa8",  //
    "809aaaaaa099aaa8",  //
    "8faaa2aaafaaaaa8",  //
    "80aa222aa0aa2aa8",  //
    "8f0f0f0f0f2222a8",  //
    "8222222222222228",  //
    "8222222222222228",  //
    "8888888888888888",
};
constexpr int kSide = 16;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

int IndexAt(int x, int y) {
  const char c = kPicture[y][x];
  return c <= '9' ? c - '0' : c - 'a' + 10;
}

// Returns the 16 colours as 0xRRGGBB.
std::array<uint32_t, 16> Colours() {
  const picture_tool::Palette palette = picture_tool::StandardPalette();
  std::array<uint32_t, 16> rgb{};
  for (int i = 0; i < 16; ++i)
    rgb[i] =
        palette.header[i * 3] << 16 | palette.header[i * 3 + 1] << 8 | palette.header[i * 3 + 2];
  return rgb;
}

// Returns the icon as SVG: one rectangle for each run of a colour in a row.
std::string Svg(const std::array<uint32_t, 16>& rgb) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 16 16\" shape-rendering=\"crispEdges\">\n"
      "  <title>Talvex</title>\n";
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide;) {
      int end = x + 1;
      while (end < kSide && IndexAt(end, y) == IndexAt(x, y)) ++end;
      char rect[128];
      std::snprintf(rect, sizeof rect,
                    "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06X\"/>\n", x, y,
                    end - x, rgb[IndexAt(x, y)]);
      svg += rect;
      x = end;
    }
  }
  return svg + "</svg>\n";
}

// Returns the picture at `size` pixels a side, each pixel taking the colour
// of the picture's cell under its centre.
std::vector<uint8_t> Scaled(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      pixels[y * size + x] = static_cast<uint8_t>(
          IndexAt((2 * x + 1) * kSide / (2 * size), (2 * y + 1) * kSide / (2 * size)));
  return pixels;
}

// Creates `path` and the folders above it that are missing; returns false on failure.
bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

// Writes `bytes` to `path`; returns false on failure.
bool Write(const std::string& path, const void* bytes, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && written;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "make_icon: %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: make_icon HICOLOR-DIR\n");
    return 2;
  }
  const std::string root = argv[1];
  const std::array<uint32_t, 16> rgb = Colours();
  const std::string svg_dir = root + "/scalable/apps";
  const std::string svg = Svg(rgb);
  if (!MakeFolders(svg_dir)) return Fail(svg_dir);
  if (!Write(svg_dir + "/talvex.svg", svg.data(), svg.size())) return Fail(svg_dir + "/talvex.svg");
  for (int size : kSizes) {
    std::vector<uint8_t> png;
    const std::string error = clip::EncodePng(size, size, Scaled(size), 1, rgb, &png);
    if (!error.empty()) {
      std::fprintf(stderr, "make_icon: %s\n", error.c_str());
      return 1;
    }
    const std::string dir =
        root + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    if (!MakeFolders(dir)) return Fail(dir);
    if (!Write(dir + "/talvex.png", png.data(), png.size())) return Fail(dir + "/talvex.png");
  }
  return 0;
}
