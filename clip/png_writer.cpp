/*
 * EncodePng copies the clip's size, indices and 0xRRGGBB colours into an Image, creates libpng's
 * write and info structs, and points libpng's output at the caller's vector through Append.
 * WriteImage then does all encoding under setjmp and writes a 4-bit palette PNG. Each index is
 * repeated scale times across a row, and each row is written scale times. On failure *png is
 * cleared and a message returned; the structs are destroyed either way.
 */
#include "png_writer.h"

#include <png.h>

#include <algorithm>

namespace clip {

namespace {

// libpng's write callback: each piece of encoded bytes goes onto the end of the vector that
// EncodePng registered as the io pointer.
void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Output lives in memory, so there is nothing to flush.
void Flush(png_structp) {}

// The picture's size and content as libpng takes them.
struct Image {
  png_uint_32 width, height;  // in the clip's pixels
  png_uint_32 scale;
  const uint8_t* pixels;
  png_color palette[16];
  // Owned by EncodePng's vector and reused for every output row.
  png_bytep row;  // (width * scale + 1) / 2 bytes
};

// Writes the image; returns false when libpng failed. Only plain data lives
// here, as libpng leaves through longjmp.
bool WriteImage(png_structp writer, png_infop info, const Image& image) {
  if (setjmp(png_jmpbuf(writer))) return false;
  const png_uint_32 out_w = image.width * image.scale;
  png_set_IHDR(writer, info, out_w, image.height * image.scale, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(writer, info, image.palette, 16);
  png_write_info(writer, info);
  for (png_uint_32 y = 0; y < image.height; ++y) {
    const uint8_t* line = image.pixels + static_cast<size_t>(y) * image.width;
    // Pixels are ORed in below, so the row must start at zero.
    std::fill(image.row, image.row + (out_w + 1) / 2, 0);
    for (png_uint_32 x = 0; x < out_w; ++x) {
      // x / scale picks the source pixel. An even x fills the high nibble and an odd x the low
      // one, e.g. indices 15 then 7 give byte 0xF7.
      const uint8_t index = line[x / image.scale] & 0x0F;
      image.row[x / 2] |= static_cast<png_byte>(x % 2 == 0 ? index << 4 : index);
    }
    // The same packed row is written scale times, giving the vertical scaling.
    for (png_uint_32 i = 0; i < image.scale; ++i) png_write_row(writer, image.row);
  }
  png_write_end(writer, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& pixels, int scale,
                      const std::array<uint32_t, 16>& colours, std::vector<uint8_t>* png) {
  png->clear();
  // Rounded up for odd widths: width 3 at scale 1 needs 2 bytes, the last holding one pixel in its
  // high nibble.
  std::vector<png_byte> row((static_cast<size_t>(width) * scale + 1) / 2);
  Image image{static_cast<png_uint_32>(width),
              static_cast<png_uint_32>(height),
              static_cast<png_uint_32>(scale),
              pixels.data(),
              {},
              row.data()};
  // 0xRRGGBB splits as >>16 for red, >>8 for green and the low byte for blue; the png_byte cast
  // keeps 8 bits of each.
  for (int i = 0; i < 16; ++i)
    image.palette[i] = {static_cast<png_byte>(colours[i] >> 16),
                        static_cast<png_byte>(colours[i] >> 8), static_cast<png_byte>(colours[i])};
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer == nullptr) return "libpng could not start";
  png_infop info = png_create_info_struct(writer);
  // Stays false when the info struct can't be made, so that case shares the cleanup and the error
  // below.
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(writer, png, Append, Flush);
    written = WriteImage(writer, info, image);
  }
  png_destroy_write_struct(&writer, &info);
  if (written) return "";
  // Discards bytes Append may have added before libpng failed.
  png->clear();
  return "libpng could not encode the image";
}

}  // namespace clip
