#include "signature.h"

#include <cstring>

namespace cli {

namespace {

// Returns whether `data` starts with the `n` bytes of `prefix`.
bool StartsWith(const uint8_t* data, size_t size, const char* prefix, size_t n) {
  return size >= n && std::memcmp(data, prefix, n) == 0;
}

}  // namespace

std::string Kind(const uint8_t* data, size_t size) {
  // A PCX header: the maker's byte 10, a version (0 to 5) and run-length encoding 1.
  if (size >= 3 && data[0] == 0x0A && data[1] <= 5 && data[2] == 1) return "a PCX picture";
  if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return "a PNG image";
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return "a JPEG image";
  if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6))
    return "a GIF image";
  if (StartsWith(data, size, "BM", 2)) return "a BMP image";
  return "";
}

}  // namespace cli
