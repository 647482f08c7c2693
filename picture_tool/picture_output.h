#pragma once

// Where the converted picture goes: through the one writer every program of
// the project uses, so a file appears whole or not at all.

#include <cstdint>
#include <string>
#include <vector>

#include "os/real_file_system.h"

namespace picture_tool {

// Returns whether `output` names the same file as `input`, as the file
// system judges it (os::NameSameFile); `-` is never a file.
bool SameFile(const std::string& input, const std::string& output);

// Writes `bytes` to `output` (`-`: standard output), whole or not at all,
// never over a file read. Returns an empty string, or what went wrong.
std::string WritePicture(os::RealFileSystem& files, const std::string& output,
                         const std::vector<uint8_t>& bytes);

}  // namespace picture_tool
