#pragma once

// Screen rectangles on the command line: WxH+X+Y, or X1,Y1,X2,Y2 with both
// corners inside (in any order).

#include <optional>
#include <string>

namespace clip {

// Corners sorted, inclusive.
struct Rect {
  long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Rect&) const = default;
};

// Returns the rectangle `text` names, or nothing when it is not one of the two forms.
std::optional<Rect> ParseRect(const std::string& text);

// Returns whether the rectangle lies on the 640x480 screen.
bool OnScreen(const Rect& r);

}  // namespace clip
