#pragma once

// Which part of an image goes where on the 640x480 screen.

#include "options.h"

namespace picture_tool {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Area&) const = default;
};

struct Placement {
  Area source;  // the part of the image that is shown
  Area target;  // where it goes on the screen, scaled to this size
  // Returns whether the part shown is scaled.
  bool Resampled() const { return source.width != target.width || source.height != target.height; }
};

// Returns where an image of `width` x `height` (both at least 1) goes: fitted
// inside the screen and centred, filling it with the overflow cropped evenly,
// stretched over it, or unscaled from the top left.
Placement Place(int width, int height, Sizing sizing);

}  // namespace picture_tool
