#pragma once

// The tests' own clip encoder, written from the file format alone, to check
// the program's clips against.

#include <functional>
#include <string>

namespace testing_support {

// Returns the clip file of the inclusive rectangle (x1, y1)-(x2, y2) of a
// picture whose colour index at (x, y) is `index`(x, y).
std::string ReferenceClip(const std::function<int(int, int)>& index, int x1, int y1, int x2,
                          int y2);

}  // namespace testing_support
