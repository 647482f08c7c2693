#include "pc/files/case_insensitive_lookup.h"

#include <cerrno>
#include <vector>

namespace pc {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns whether `a` and `b` differ at most in the case of ASCII letters.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace

std::string LookUpCaseInsensitive(FileSystem& files, const std::string& path) {
  // Any answer but "no such entry" (it exists, access denied, ...) leaves the name as it is.
  if (files.LookUp(path) != ENOENT) return path;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return path;
  std::vector<std::string> names;
  if (files.List(dir, &names) != 0) return path;
  std::string found;
  int matches = 0;
  for (const std::string& name : names) {
    if (!SameIgnoringAsciiCase(name, base)) continue;
    found = name;
    ++matches;
  }
  if (matches != 1) return path;
  return slash == std::string::npos ? found : dir + found;
}

}  // namespace pc
