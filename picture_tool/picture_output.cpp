#include "picture_output.h"

#include <sys/stat.h>

#include "byte_io.h"

namespace picture_tool {

bool SameFile(const std::string& input, const std::string& output) {
  if (input == "-" || output == "-") return false;
  struct stat in {
  }, out{};
  return ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 &&
         in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

std::string WritePicture(os::RealFileSystem& files, const std::string& output,
                         const std::vector<uint8_t>& bytes) {
  return clip::WriteOutput(files, output, bytes);
}

}  // namespace picture_tool
