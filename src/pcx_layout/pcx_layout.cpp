/*
 * Reads, builds and writes the PCX header, whose fields are little-endian at fixed offsets.
 * Reading past the end of a short buffer gives zeros, so any buffer yields a Header. ShownAsIs and
 * Describe measure a header against the 640x480, four-plane, 1-bit layout. LayoutWarning and
 * ConvertedName build the message that points the user at the converter.
 */
#include "pcx_layout/pcx_layout.h"

#include "pc/video/screen_size.h"
#include "pc/video/standard_palette.h"

namespace pcx_layout {

namespace {

constexpr int kManufacturer = 10, kVersion = 5, kRunLength = 1, kColourPalette = 1, kDpi = 72;
constexpr int kWidth = pc::kScreenWidth, kHeight = pc::kScreenHeight;
constexpr int kBytesPerLine = pc::kBytesPerRow;

// Little-endian, with a byte past the end read as 0: 7Fh 02h gives 639.
int Word(const uint8_t* bytes, size_t size, size_t at) {
  const int lo = at < size ? bytes[at] : 0;
  const int hi = at + 1 < size ? bytes[at + 1] : 0;
  return lo | (hi << 8);
}

// For example Counted(1, "bit", "bits") gives "1 bit" and Counted(4, "plane", "planes") gives "4
// planes".
std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Header ReadHeader(const uint8_t* bytes, size_t size) {
  auto byte = [&](size_t at) { return at < size ? int{bytes[at]} : 0; };
  Header h;
  h.manufacturer = byte(0);
  h.version = byte(1);
  h.encoding = byte(2);
  h.bits = byte(3);
  h.xmin = Word(bytes, size, 4);
  h.ymin = Word(bytes, size, 6);
  h.xmax = Word(bytes, size, 8);
  h.ymax = Word(bytes, size, 10);
  h.dpi = Word(bytes, size, 12);
  // The 16-colour palette fills offsets 16..63, three bytes a colour.
  for (size_t i = 0; i < h.palette.size(); ++i) h.palette[i] = static_cast<uint8_t>(byte(16 + i));
  // Only the word at 12 is read into dpi, though WriteHeader writes dpi at both 12 and 14.
  h.planes = byte(65);
  h.bytes_per_line = Word(bytes, size, 66);
  h.palette_info = Word(bytes, size, 68);
  h.screen_width = Word(bytes, size, 70);
  h.screen_height = Word(bytes, size, 72);
  return h;
}

Header PlanarHeader(int width, int height, const std::array<uint8_t, 48>& palette) {
  Header h;
  h.manufacturer = kManufacturer;
  h.version = kVersion;
  h.encoding = kRunLength;
  h.bits = 1;
  h.planes = 4;
  h.bytes_per_line = PlaneLineBytes(width);
  // The corners are inclusive, so a width of 640 gives xmax 639.
  h.xmax = width - 1;
  h.ymax = height - 1;
  h.dpi = kDpi;
  h.palette = palette;
  h.palette_info = kColourPalette;
  h.screen_width = kWidth;
  h.screen_height = kHeight;
  return h;
}

std::vector<uint8_t> WriteHeader(const Header& h) {
  // Bytes that no field covers stay zero.
  std::vector<uint8_t> out(kHeaderBytes, 0);
  auto byte = [&](size_t at, int value) { out[at] = static_cast<uint8_t>(value & 0xFF); };
  auto word = [&](size_t at, int value) {
    byte(at, value);
    byte(at + 1, value >> 8);
  };
  byte(0, h.manufacturer);
  byte(1, h.version);
  byte(2, h.encoding);
  byte(3, h.bits);
  word(4, h.xmin);
  word(6, h.ymin);
  word(8, h.xmax);
  word(10, h.ymax);
  word(12, h.dpi);
  word(14, h.dpi);
  for (size_t i = 0; i < h.palette.size(); ++i) out[16 + i] = h.palette[i];
  byte(65, h.planes);
  word(66, h.bytes_per_line);
  word(68, h.palette_info);
  word(70, h.screen_width);
  word(72, h.screen_height);
  return out;
}

// Rounds up to whole bytes, then up to an even count: width 640 gives 80, width 9 gives 2, width
// 17 gives 3 and then 4.
int PlaneLineBytes(int width) {
  const int bytes = (width + 7) / 8;
  return bytes + (bytes & 1);
}

bool IsPcx(const Header& header) { return header.manufacturer == kManufacturer; }

bool ShownAsIs(const Header& h) {
  // Anything but an exact 640x480 picture at 0,0 with 80-byte plane lines fails, even when the
  // image data itself would fit.
  return IsPcx(h) && h.encoding == kRunLength && h.bits == 1 && h.planes == 4 &&
         h.bytes_per_line == kBytesPerLine && h.xmin == 0 && h.ymin == 0 && h.xmax == kWidth - 1 &&
         h.ymax == kHeight - 1;
}

std::string Describe(const Header& h) {
  if (!IsPcx(h)) return "not a PCX file";
  // A header whose corners are swapped or missing (0,0,0,0) still gets a size.
  const int width = h.xmax - h.xmin + 1, height = h.ymax - h.ymin + 1;
  std::string text = Counted(h.bits, "bit", "bits") + " in " +
                     Counted(h.planes, "plane", "planes") + ", " + std::to_string(width) + "x" +
                     std::to_string(height);
  if (h.xmin != 0 || h.ymin != 0)
    text += " from " + std::to_string(h.xmin) + "," + std::to_string(h.ymin);
  if (h.encoding != kRunLength) text += ", not run-length encoded";
  // The line length is reported only when bits, planes and width already match, since then it
  // alone can make the picture fail to show.
  if (h.bits == 1 && h.planes == 4 && width == kWidth && h.bytes_per_line != kBytesPerLine)
    text += ", " + std::to_string(h.bytes_per_line) + " bytes a plane line";
  return text;
}

bool HasStandardPalette(const Header& h) {
  for (int i = 0; i < 16; ++i) {
    const pc::Rgb6& c = pc::kStandardColours[i];
    // Compares the top 6 bits of each 8-bit component, so 0xAA reads as 42.
    if ((h.palette[3 * i] >> 2) != c.r || (h.palette[3 * i + 1] >> 2) != c.g ||
        (h.palette[3 * i + 2] >> 2) != c.b)
      return false;
  }
  return true;
}

std::string LayoutWarning(const std::string& name, const Header& header) {
  return name + " is " + Describe(header) +
         ": Talvex shows 640x480 pictures of 4 planes x 1 bit; convert it: talvex-picture " + name +
         " -o " + ConvertedName(name);
}

std::string ConvertedName(const std::string& name) {
  // The extension is the text after the last dot, and only when that dot comes after the last
  // slash: "dir.v2/pic" has none and becomes "dir.v2/pic16.pcx".
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find_last_of('.');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = has_extension ? name.substr(0, dot) : name;
  // The new extension in the case of the old name's.
  bool upper = false;
  // The case is judged on the extension, or on the whole name without one: "Logo.PCX" becomes
  // "Logo16.PCX" and "README" becomes "README16.PCX".
  for (size_t i = has_extension ? dot : 0; i < name.size(); ++i)
    upper = upper || (name[i] >= 'A' && name[i] <= 'Z');
  return stem + (upper ? "16.PCX" : "16.pcx");
}

}  // namespace pcx_layout
