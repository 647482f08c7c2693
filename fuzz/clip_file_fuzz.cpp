// The clip file reader of talvex-clip against the tests' own decoder: the same
// bytes, fed in pieces of any size, are valid for both or faulty for both, and
// a valid clip gives the same pixels.

#include <cstdlib>
#include <vector>

#include "clip_parser.h"
#include "support/clip_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte sets the piece size; the rest is the clip.
  const size_t piece = data[0] % 7 + 1;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  std::vector<uint8_t> pixels;
  clip::ClipParser parser(&pixels, 1u << 22);
  for (size_t at = 0; at < bytes.size(); at += piece)
    if (!parser.Feed(bytes.data() + at, std::min(piece, bytes.size() - at))) break;
  const bool valid = parser.Finish();
  if (valid == parser.faulty()) std::abort();
  if (!valid && parser.fault_offset() > bytes.size()) std::abort();
  if (parser.pixel_count() > (1u << 22)) return 0;  // refused for its size alone
  testing_support::Clip clip;
  const bool decoded = testing_support::DecodeClip(bytes, &clip).empty();
  if (decoded != valid) std::abort();
  if (valid) {
    if (parser.bytes() != bytes.size() || parser.runs() * 2 + 4 != bytes.size()) std::abort();
    if (pixels != clip.pixels) std::abort();
  }
  return 0;
}
