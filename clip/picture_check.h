#pragma once

// What `cut` says about a picture before it cuts, from its header alone: a
// file that is not a PCX, or a PCX that Talvex does not show as it is, is
// refused; a palette other than the standard one is worth a line.

#include <cstdint>
#include <string>
#include <vector>

namespace clip {

struct PictureVerdict {
  int status = 0;            // 0: cut it; 1: a PCX of another layout; 2: no PCX at all
  std::string refusal;       // with status 1 or 2: what the file is and the way out
  std::string palette_note;  // when its colours are not the standard 16 in order
};

// Returns the verdict on the picture `bytes` read from `name`.
PictureVerdict JudgePicture(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace clip
