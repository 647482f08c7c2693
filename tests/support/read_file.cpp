/*
 * Reads whole files in binary mode through a stringstream; a file that cannot be opened reads as
 * empty, the same as an empty file. Exists uses stat.
 */
#include "support/read_file.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace testing_support {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  const std::string bytes = ReadFile(path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace testing_support
