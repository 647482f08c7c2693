/*
 * Resolves a path by its text alone, with no existing entry consulted, into an absolute one:
 * "a/./b/../c" gives "/a/c", and "../x" gives "/x" because ".." at the root is dropped.
 */
#include "pc/files/resolved_path.h"

#include <vector>

namespace pc {

std::string ResolvedPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  // The `<=` lets the part after the last slash be read, even an empty one.
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

}  // namespace pc
