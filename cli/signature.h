#pragma once

// Pictures and images known by their first bytes, so that one given where a
// clip is wanted is named for what it is.

#include <cstddef>
#include <cstdint>
#include <string>

namespace cli {

// The bytes Kind needs to tell every kind it knows.
constexpr size_t kSignatureBytes = 8;

// Returns what the file starting with `data` is ("a PCX picture", "a PNG
// image", "a JPEG image", "a GIF image", "a BMP image"), or "" when its first
// bytes are none of these.
std::string Kind(const uint8_t* data, size_t size);

}  // namespace cli
