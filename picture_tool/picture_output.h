#pragma once

// Where the converted picture goes: a file that appears whole or not at all,
// or standard output.

#include <cstdint>
#include <string>
#include <vector>

namespace picture_tool {

// Returns whether `output` names the same file as `input` (by identity: a
// link or another spelling of the name counts); `-` is never a file.
bool SameFile(const std::string& input, const std::string& output);

// Writes `bytes` to `output` (`-`: standard output), whole or not at all.
// Returns an empty string, or what went wrong.
std::string WritePicture(const std::string& output, const std::vector<uint8_t>& bytes);

}  // namespace picture_tool
