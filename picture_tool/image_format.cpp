/*
 * Tells which readable format a buffer holds from its first bytes, testing the fixed signatures
 * before the looser PNM and PCX checks. FormatName and DecoderName look up text by the enum's
 * integer value. RefusedFormat names data it won't read, using Looks, which tries known marks
 * first and then searches the opening text for words.
 */
#include "image_format.h"

#include <algorithm>
#include <cstring>

namespace picture_tool {

namespace {

bool Starts(const uint8_t* data, size_t size, const char* with, size_t n) {
  // The size is compared first, so a short buffer is never read past its end.
  return size >= n && std::memcmp(data, with, n) == 0;
}

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// PNM's P1..P6 and PAM's P7, each followed by white space or a comment.
bool IsPnm(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '7' &&
         (IsSpace(data[2]) || data[2] == '#');
}

// PCX: its mark, a known version, run-length encoding, 1..8 bits a pixel.
bool IsPcx(const uint8_t* data, size_t size) {
  // At least 128 bytes are required, the length of a PCX header.
  return size >= 128 && data[0] == 0x0A && (data[1] <= 5 && data[1] != 1) && data[2] == 1 &&
         (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8);
}

// BMP: "BM" and one of the known sizes of its second header.
bool IsBmp(const uint8_t* data, size_t size) {
  if (!Starts(data, size, "BM", 2) || size < 18) return false;
  // The second header's size is read as a little-endian 32-bit value from offset 14.
  const uint32_t info = data[14] | data[15] << 8 | data[16] << 16 | uint32_t{data[17]} << 24;
  return info == 12 || info == 40 || info == 52 || info == 56 || info == 64 || info == 108 ||
         info == 124;
}

// Returns whether the text at the start of `data` (its first 4 KB) holds `word`.
bool Holds(const uint8_t* data, size_t size, const char* word) {
  const char* begin = reinterpret_cast<const char*>(data);
  // The search is limited to the first 4096 bytes, or fewer if the buffer is shorter.
  const char* end = begin + std::min<size_t>(size, 4096);
  return std::search(begin, end, word, word + std::strlen(word)) != end;
}

// Returns what bytes of a format that is not read look like, or "".
std::string Looks(const uint8_t* data, size_t size) {
  struct Mark {
    const char* bytes;
    size_t n;
    const char* what;
  };
  static const Mark kMarks[] = {{"%PDF", 4, "a PDF document"},
                                {"%!", 2, "a PostScript document"},
                                {"\xFFWPC", 4, "a WordPerfect graphic"},
                                {"8BPS", 4, "a Photoshop document"},
                                {"gimp xcf", 8, "a GIMP drawing"},
                                {"\0\0\1\0", 4, "an icon"},
                                {"II+\0", 4, "a BigTIFF"},
                                {"\xFF\x4F\xFF\x51", 4, "a JPEG 2000 image"},
                                {"\0\0\0\x0CjP  ", 8, "a JPEG 2000 image"},
                                {"MVG", 3, "a vector drawing"}};
  for (const Mark& m : kMarks)
    if (Starts(data, size, m.bytes, m.n)) return m.what;
  if (size >= 12 && std::memcmp(data + 4, "ftyp", 4) == 0)
    return Holds(data, std::min<size_t>(size, 64), "avif") ? "an AVIF image" : "a HEIF image";
  if (Holds(data, size, "<svg") || Holds(data, size, "<SVG")) return "an SVG drawing";
  // Both words are searched for anywhere in the first 4 KB, not side by side.
  if (Holds(data, size, "graph") && Holds(data, size, "{")) return "a Graphviz graph";
  if (Holds(data, size, "<?xml") || Holds(data, size, "<!DOCTYPE")) return "an XML document";
  if (Holds(data, size, "viewbox")) return "a vector drawing";
  return "";
}

}  // namespace

ImageFormat RecognisedFormat(const uint8_t* data, size_t size) {
  if (Starts(data, size, "\x89PNG\r\n\x1A\n", 8)) return ImageFormat::kPng;
  if (Starts(data, size, "\xFF\xD8\xFF", 3)) return ImageFormat::kJpeg;
  if (Starts(data, size, "GIF87a", 6) || Starts(data, size, "GIF89a", 6)) return ImageFormat::kGif;
  if (IsBmp(data, size)) return ImageFormat::kBmp;
  if (Starts(data, size, "II*\0", 4) || Starts(data, size, "MM\0*", 4)) return ImageFormat::kTiff;
  // Requiring 16 bytes makes sure bytes 8 to 14 exist before they are compared.
  if (size >= 16 && Starts(data, size, "RIFF", 4) && std::memcmp(data + 8, "WEBPVP8", 7) == 0)
    return ImageFormat::kWebp;
  if (IsPnm(data, size)) return ImageFormat::kPnm;
  if (IsPcx(data, size)) return ImageFormat::kPcx;
  return ImageFormat::kUnknown;
}

const char* FormatName(ImageFormat format) {
  // Index 0 belongs to kUnknown, so the order of the names has to follow the enumerators of
  // ImageFormat.
  static const char* const kNames[] = {"file", "PNG",  "JPEG",    "GIF", "BMP",
                                       "TIFF", "WebP", "PNM/PAM", "PCX"};
  return kNames[static_cast<int>(format)];
}

const char* DecoderName(ImageFormat format) {
  static const char* const kDecoders[] = {"",     "PNG",  "JPEG", "GIF", "BMP",
                                          "TIFF", "WEBP", "PNM",  "PCX"};
  return kDecoders[static_cast<int>(format)];
}

std::string RefusedFormat(const uint8_t* data, size_t size) {
  std::string what = Looks(data, size);
  return (what.empty() ? std::string("not") : what + ", not") +
         " one of the image formats talvex-picture reads (PNG, JPEG, GIF, BMP, TIFF, WebP, "
         "PNM/PAM, PCX)";
}

}  // namespace picture_tool
