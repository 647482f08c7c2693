/*
 * Thin wrappers over the os helpers: SameFile never matches "-", and WritePicture hands the write
 * straight to os::WriteOutput.
 */
#include "picture_output.h"

#include "os/tool_files.h"

namespace picture_tool {

bool SameFile(const std::string& input, const std::string& output) {
  return input != "-" && output != "-" && os::NameSameFile(input, output);
}

std::string WritePicture(os::RealFileSystem& files, const std::string& output,
                         const std::vector<uint8_t>& bytes) {
  return os::WriteOutput(files, output, bytes);
}

}  // namespace picture_tool
