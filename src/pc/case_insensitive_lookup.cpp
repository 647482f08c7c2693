#include "pc/case_insensitive_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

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

std::string LookUpCaseInsensitive(const std::string& path) {
  struct stat st;
  // Any answer but "no such entry" (it exists, access denied, ...) leaves the name as it is.
  if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return path;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) return path;
  std::string found;
  int matches = 0;
  while (dirent* e = ::readdir(d.get())) {
    if (!SameIgnoringAsciiCase(e->d_name, base)) continue;
    found = e->d_name;
    ++matches;
  }
  if (matches != 1) return path;
  return slash == std::string::npos ? found : dir + found;
}

}  // namespace pc
