/*
 * Recognises image formats from their leading bytes and reads the size each header declares,
 * without decoding pixels. RecognisedFormat tests signatures in a fixed order and returns the
 * first match; DeclaredSize then dispatches on that format to a per-format parser built on small
 * big- and little-endian readers. RefusedFormat describes bytes no signature matched, using Looks
 * to guess what other kind of file they resemble. FormatName and DecoderName index string tables
 * in enum order.
 */
#include "image_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace picture_tool {

namespace {

// Compares exactly n bytes, so marks holding zero bytes still match whole; data shorter than n
// never matches.
bool Starts(const uint8_t* data, size_t size, const char* with, size_t n) {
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
  return size >= 128 && data[0] == 0x0A && (data[1] <= 5 && data[1] != 1) && data[2] == 1 &&
         (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8);
}

// BMP: "BM" and one of the known sizes of its second header.
bool IsBmp(const uint8_t* data, size_t size) {
  if (!Starts(data, size, "BM", 2) || size < 18) return false;
  // The top byte is widened first so the shift stays in unsigned 32 bits.
  const uint32_t info = data[14] | data[15] << 8 | data[16] << 16 | uint32_t{data[17]} << 24;
  return info == 12 || info == 40 || info == 52 || info == 56 || info == 64 || info == 108 ||
         info == 124;
}

// Returns whether the text at the start of `data` (its first 4 KB) holds `word`.
bool Holds(const uint8_t* data, size_t size, const char* word) {
  const char* begin = reinterpret_cast<const char*>(data);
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
  // The fixed marks are tried first, in table order, and the first match names the file.
  for (const Mark& m : kMarks)
    if (Starts(data, size, m.bytes, m.n)) return m.what;
  // A box type at offset 4; only the first 64 bytes are searched for avif, and anything else there
  // is named HEIF.
  if (size >= 12 && std::memcmp(data + 4, "ftyp", 4) == 0)
    return Holds(data, std::min<size_t>(size, 64), "avif") ? "an AVIF image" : "a HEIF image";
  // Tried before the XML test, so an SVG that opens with an XML declaration is named an SVG
  // drawing.
  if (Holds(data, size, "<svg") || Holds(data, size, "<SVG")) return "an SVG drawing";
  if (Holds(data, size, "graph") && Holds(data, size, "{")) return "a Graphviz graph";
  if (Holds(data, size, "<?xml") || Holds(data, size, "<!DOCTYPE")) return "an XML document";
  if (Holds(data, size, "viewbox")) return "a vector drawing";
  return "";
}

uint32_t Big16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Big32(const uint8_t* p) { return Big16(p) << 16 | Big16(p + 2); }
uint32_t Little16(const uint8_t* p) { return uint32_t{p[1]} << 8 | p[0]; }
uint32_t Little32(const uint8_t* p) { return Little16(p + 2) << 16 | Little16(p); }

// JPEG: the size in the first start-of-frame marker, found by walking the
// segments before it.
bool JpegSize(const uint8_t* data, size_t size, uint64_t* width, uint64_t* height) {
  // Starts after the two-byte start marker; each segment is FF, a marker byte and a two-byte
  // length that counts itself.
  size_t at = 2;
  // Nine bytes past `at` must exist, enough to reach the width at at + 7 and at + 8.
  while (at + 9 < size) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    // Every marker from C0 to CF except three is read as a frame header: length, one byte, then
    // height and width.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      *height = Big16(data + at + 5);
      *width = Big16(data + at + 7);
      return true;
    }
    at += 2 + Big16(data + at + 2);
  }
  return false;
}

// PNM and PAM: the width and height after the magic, comments skipped; PAM's
// WIDTH and HEIGHT lines.
bool PnmSize(const uint8_t* data, size_t size, uint64_t* width, uint64_t* height) {
  const std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 1024));
  auto number_after = [&](size_t at, uint64_t* n) {
    // Skips white space and whole comment lines; a comment with no newline in the first 1024 bytes
    // ends the text.
    while (at < text.size() && (IsSpace(text[at]) || text[at] == '#'))
      at = text[at] == '#' ? text.find('\n', at) : at + 1;
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::string::npos;
    // Digits stop being read once the value reaches 2^30, so a huge number is cut short rather
    // than overflowing; `P6 640 480` gives 640 ending at 6, then 480.
    for (*n = 0; at < text.size() && text[at] >= '0' && text[at] <= '9' && *n < 1u << 30; ++at)
      *n = *n * 10 + static_cast<uint64_t>(text[at] - '0');
    return at;
  };
  // PAM takes its numbers after the first WIDTH and HEIGHT anywhere in the first 1024 bytes.
  if (data[1] == '7') {
    const size_t w = text.find("WIDTH"), h = text.find("HEIGHT");
    return w != std::string::npos && h != std::string::npos &&
           number_after(w + 5, width) != std::string::npos &&
           number_after(h + 6, height) != std::string::npos;
  }
  const size_t after_width = number_after(2, width);
  return after_width != std::string::npos && number_after(after_width, height) != std::string::npos;
}

// WebP: the lossy, lossless or extended header's size.
bool WebpSize(const uint8_t* data, size_t size, uint64_t* width, uint64_t* height) {
  if (size < 30) return false;
  // data[15] is the character right after the VP8 that RecognisedFormat matched at offset 12.
  if (data[15] == ' ') {  // VP8: 14 bits each after the frame's start code
    *width = Little16(data + 26) & 0x3FFF, *height = Little16(data + 28) & 0x3FFF;
  } else if (data[15] == 'L') {  // VP8L: 14 bits each, less one
    // Width less one in the low 14 bits, height less one in the next 14: 100 x 50 is stored as 99
    // | 49 << 14.
    const uint32_t bits = Little32(data + 21);
    *width = (bits & 0x3FFF) + 1, *height = (bits >> 14 & 0x3FFF) + 1;
  } else {  // VP8X: 24 bits each, less one
    *width = (Little32(data + 24) & 0xFFFFFF) + 1;
    *height = (Little32(data + 27) & 0xFFFFFF) + 1;
  }
  return true;
}

// BMP: the old header's 16-bit size, or the newer ones' 32-bit (a negative
// height is a picture stored top down).
bool BmpSize(const uint8_t* data, size_t size, uint64_t* width, uint64_t* height) {
  if (size < 26) return false;
  if (Little32(data + 14) == 12) {
    *width = Little16(data + 18), *height = Little16(data + 20);
    return true;
  }
  *width = static_cast<uint64_t>(std::abs(int64_t{static_cast<int32_t>(Little32(data + 18))}));
  *height = static_cast<uint64_t>(std::abs(int64_t{static_cast<int32_t>(Little32(data + 22))}));
  return true;
}

}  // namespace

bool DeclaredSize(const uint8_t* data, size_t size, ImageFormat format, uint64_t* width,
                  uint64_t* height) {
  switch (format) {
    case ImageFormat::kPng:
      // Width and height as big-endian words at 16 and 20; the comma expression stores them and
      // yields true.
      return size >= 24 && (*width = Big32(data + 16), *height = Big32(data + 20), true);
    case ImageFormat::kGif:
      return size >= 10 && (*width = Little16(data + 6), *height = Little16(data + 8), true);
    case ImageFormat::kBmp:
      return BmpSize(data, size, width, height);
    // Corners at 4, 6 and 8, 10: 0 to 639 gives 640 columns; reversed corners give 0 instead of a
    // wrapped size.
    case ImageFormat::kPcx:  // its window's corners, inclusive
      *width = std::max(0, int(Little16(data + 8)) - int(Little16(data + 4)) + 1);
      *height = std::max(0, int(Little16(data + 10)) - int(Little16(data + 6)) + 1);
      return true;
    case ImageFormat::kJpeg:
      return JpegSize(data, size, width, height);
    case ImageFormat::kPnm:
      return PnmSize(data, size, width, height);
    case ImageFormat::kWebp:
      return WebpSize(data, size, width, height);
    // TIFF and kUnknown have no header parser here and report no size.
    default:
      return false;
  }
}

ImageFormat RecognisedFormat(const uint8_t* data, size_t size) {
  if (Starts(data, size, "\x89PNG\r\n\x1A\n", 8)) return ImageFormat::kPng;
  if (Starts(data, size, "\xFF\xD8\xFF", 3)) return ImageFormat::kJpeg;
  if (Starts(data, size, "GIF87a", 6) || Starts(data, size, "GIF89a", 6)) return ImageFormat::kGif;
  if (IsBmp(data, size)) return ImageFormat::kBmp;
  if (Starts(data, size, "II*\0", 4) || Starts(data, size, "MM\0*", 4)) return ImageFormat::kTiff;
  if (size >= 16 && Starts(data, size, "RIFF", 4) && std::memcmp(data + 8, "WEBPVP8", 7) == 0)
    return ImageFormat::kWebp;
  if (IsPnm(data, size)) return ImageFormat::kPnm;
  if (IsPcx(data, size)) return ImageFormat::kPcx;
  return ImageFormat::kUnknown;
}

const char* FormatName(ImageFormat format) {
  // Indexed by the enum's value, so these nine names follow its order; kUnknown is called a file.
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
  // An empty guess gives `not one of ...`; a PDF gives `a PDF document, not one of ...`.
  return (what.empty() ? std::string("not") : what + ", not") +
         " one of the image formats talvex-picture reads (PNG, JPEG, GIF, BMP, TIFF, WebP, "
         "PNM/PAM, PCX)";
}

}  // namespace picture_tool
