/*
 * Builds a clip by walking the rectangle row by row and merging equal neighbouring colour indices
 * into runs of at most 255.
 */
#include "support/reference_clip.h"

namespace testing_support {

std::string ReferenceClip(const std::function<int(int, int)>& index, int x1, int y1, int x2,
                          int y2) {
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  std::string out{static_cast<char>(w & 255), static_cast<char>(w >> 8), static_cast<char>(h & 255),
                  static_cast<char>(h >> 8)};
  int colour = -1, count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const int c = index(x, y);
      // 300 pixels of one colour become runs of 255 and 45, and runs carry on across row ends.
      if (c == colour && count < 255) {
        ++count;
        continue;
      }
      // count is 0 only before the first pixel, so no empty run is written.
      if (count) out += {static_cast<char>(colour), static_cast<char>(count)};
      colour = c;
      count = 1;
    }
  // Writes the last run, which the loop leaves pending.
  out += {static_cast<char>(colour), static_cast<char>(count)};
  return out;
}

}  // namespace testing_support
