#pragma once

// The PCX header, read and written: what it says about a picture's layout,
// checked against the one layout that Talvex's reader shows as it is: a PCX
// (first byte 10), run-length encoded, 1 bit per pixel in 4 planes, 80 bytes
// per plane line, 640x480 from 0,0. No image library: a header's bytes are
// all it reads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pcx_layout {

constexpr size_t kHeaderBytes = 128;

// The fields of a header. Bytes missing from a short file count as 0, as the
// reader takes them.
struct Header {
  int manufacturer = 0, version = 0, encoding = 0, bits = 0, planes = 0, bytes_per_line = 0;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  int dpi = 0;                        // horizontal and vertical alike
  std::array<uint8_t, 48> palette{};  // 16 colours, red, green, blue, 8 bits each
  int palette_info = 0;               // 1: colours
  int screen_width = 0, screen_height = 0;
};

// Returns the header of the file that starts with `bytes` (`size` of them).
Header ReadHeader(const uint8_t* bytes, size_t size);

// Returns the header of a `width` x `height` picture of 4 planes of 1 bit,
// run-length encoded, with `palette`: Talvex's layout at 640x480.
Header PlanarHeader(int width, int height, const std::array<uint8_t, 48>& palette);

// Returns `header` as the 128 bytes that open the file (words kept to 16 bits).
std::vector<uint8_t> WriteHeader(const Header& header);

// Returns the bytes of a plane line for `width` pixels: one a byte's 8
// pixels, rounded up to an even count.
int PlaneLineBytes(int width);

// Returns whether the file is a PCX at all: its first byte is 10.
bool IsPcx(const Header& header);

// Returns whether Talvex shows the picture as it is.
bool ShownAsIs(const Header& header);

// Returns the layout in words: "1 bit in 4 planes, 640x480", "8 bits in 1
// plane, 800x600", "not a PCX file".
std::string Describe(const Header& header);

// Returns whether the header's 16 colours are the standard ones in the
// standard order, compared as the VGA gets them (each byte shifted right by 2).
bool HasStandardPalette(const Header& header);

// Returns the words after "PROGRAM: " that name what `name` is and the way
// out: "PIC.PCX is 8 bits in 1 plane, 800x600: Talvex shows 640x480 pictures
// of 4 planes x 1 bit; convert it: talvex-picture PIC.PCX -o PIC16.PCX".
std::string LayoutWarning(const std::string& name, const Header& header);

// Returns the name the way out suggests for a converted copy of `name`
// ("PIC.PCX" -> "PIC16.PCX", "photo.png" -> "photo16.pcx").
std::string ConvertedName(const std::string& name);

}  // namespace pcx_layout
