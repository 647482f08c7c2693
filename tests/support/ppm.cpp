/*
 * Reads and writes binary PPM pictures of 8-bit RGB. ParsePpm reads the header tokens by stream
 * extraction, skipping # comment lines between them, then reads the raster as raw bytes. ReadPpm
 * feeds it the whole file, which reads as empty when it cannot be opened.
 */
#include "support/ppm.h"

#include <fstream>
#include <sstream>

#include "support/read_file.h"

namespace testing_support {

uint32_t RgbImage::At(int x, int y) const {
  size_t i = (static_cast<size_t>(y) * width + x) * 3;
  // 0x12, 0x34, 0x56 give 0x123456.
  return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
}

bool ParsePpm(const std::string& bytes, RgbImage& image) {
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  in >> magic;
  auto skip = [&] {
    // Skips whitespace, then drops each line that starts with #.
    while (in >> std::ws && in.peek() == '#') {
      std::string line;
      std::getline(in, line);
    }
  };
  skip();
  in >> image.width;
  skip();
  in >> image.height;
  skip();
  in >> maxval;
  if (magic != "P6" || maxval != 255 || image.width <= 0 || image.height <= 0) return false;
  // Consumes the one whitespace byte after maxval, so raster bytes that look like whitespace are
  // kept.
  in.get();
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()),
          static_cast<std::streamsize>(image.rgb.size()));
  // A short raster fails; extra trailing bytes are ignored.
  return in.gcount() == static_cast<std::streamsize>(image.rgb.size());
}

bool ReadPpm(const std::string& path, RgbImage& image) { return ParsePpm(ReadFile(path), image); }

bool WritePpm(const std::string& path, int width, int height,
              const std::function<uint32_t(int, int)>& at) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t c = at(x, y);
      out.put(static_cast<char>(c >> 16)).put(static_cast<char>(c >> 8)).put(static_cast<char>(c));
    }
  // flush leaves any write failure in the stream state, which decides the result.
  return static_cast<bool>(out.flush());
}

}  // namespace testing_support
