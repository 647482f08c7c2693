#pragma once

// The files of the command line: inputs named or `-` for standard input, and
// outputs that appear whole or not at all.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace clip {

// Reads the input `path` (`-`: standard input) in pieces, handing each to
// `piece` until it returns false. Only regular files are read by name, so a
// directory, FIFO or device is refused without waiting. Returns an empty
// string, or what went wrong ("NAME: reason").
std::string ReadInput(const std::string& path,
                      const std::function<bool(const uint8_t*, size_t)>& piece);

// Reads the whole input `path` into *bytes, refusing more than `limit` bytes.
std::string ReadWhole(const std::string& path, size_t limit, std::vector<uint8_t>* bytes);

// Writes `bytes` to `path` (`-`: standard output). A regular file is written
// under a temporary name beside it and renamed into place, so a failed write
// leaves nothing (and an older file unchanged). Returns an empty string, or
// what went wrong. `durable`: the file's bytes reach the disk before the
// rename (not needed for scratch files).
std::string WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes,
                        bool durable = true);

}  // namespace clip
