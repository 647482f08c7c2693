#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Returns the bytes of the file at `path`; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Returns the bytes of the file at `path` as numbers; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Returns whether something (a file, a folder, a FIFO) exists at `path`.
bool Exists(const std::string& path);

}  // namespace testing_support
