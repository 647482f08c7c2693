#pragma once

// One way for every program to write a whole output: through a FileSystem's
// Create, so a failed write leaves the target as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "pc/files/file_system.h"

namespace os {

using pc::FileSystem;
using pc::FileWriter;

// Writes all of `bytes` to `file`, waiting while a device's reader is slow,
// then puts it in place (Commit). Returns 0 or an errno.
int WriteWhole(FileWriter& file, const std::vector<uint8_t>& bytes, bool durable = true);

// Creates `path` on `files` holding `bytes`, whole or not at all; returns 0 or an errno.
int WriteWholeFile(FileSystem& files, const std::string& path, const std::vector<uint8_t>& bytes,
                   bool durable = true);

}  // namespace os
