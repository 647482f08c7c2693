#include <cstddef>

#include "platform/graph.h"
#include "platform/graph_state.h"

// The driver and font images that the executable carries: a signature, a kind
// byte, then the name, zero-padded. They hold no code or strokes of their own;
// registering one tells the library that it need not look for a file.

namespace {

constexpr int kRecordBytes = 16;
constexpr char kSignature[4] = {'T', 'v', 'G', 'r'};
constexpr uint8_t kDriverKind = 'D';
constexpr uint8_t kFontKind = 'F';
constexpr int16_t kSmallFont = 2;

constexpr uint8_t kEgaVga[kRecordBytes] = {'T', 'v', 'G', 'r', kDriverKind, 'E', 'G', 'A',
                                           'V', 'G', 'A', 0,   0,           0,   0,   0};
constexpr uint8_t kLitt[kRecordBytes] = {'T', 'v', 'G', 'r', kFontKind, 'L', 'I', 'T',
                                         'T', 0,   0,   0,   0,         0,   0,   0};

// Returns whether `image` is a record of `kind` named like `expected`.
bool Matches(const void* image, const uint8_t* expected) {
  if (image == nullptr) return false;
  // Byte by byte, so that a short foreign image is read no further than its
  // first difference.
  const auto* bytes = static_cast<const uint8_t*>(image);
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (bytes[i] != static_cast<uint8_t>(kSignature[i])) return false;
  for (int i = sizeof kSignature; i < kRecordBytes; ++i)
    if (bytes[i] != expected[i]) return false;
  return true;
}

}  // namespace

const void* EgaVgaDriverImage() { return kEgaVga; }
const void* LittFontImage() { return kLitt; }

int16_t RegisterBGIdriver(const void* driver) {
  if (!Matches(driver, kEgaVga)) {
    Graph.Result = grInvalidDriver;
    return grInvalidDriver;
  }
  Graph.DriverRegistered = true;
  return VGA;
}

int16_t RegisterBGIfont(const void* font) {
  if (!Matches(font, kLitt)) {
    Graph.Result = grInvalidFont;
    return grInvalidFont;
  }
  return kSmallFont;
}
