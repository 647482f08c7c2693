#pragma once

// The files of the command line: inputs named or `-` for standard input, and
// outputs that appear whole or not at all, all through one file system.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "os/real_file_system.h"

namespace os {

// Reads the input `path` (`-`: standard input) in pieces, handing each to
// `piece` until it returns false. Only regular files are read by name, so a
// directory, FIFO or device is refused without waiting; what is read is never
// an output of the same command. Returns an empty string, or what went wrong
// ("NAME: reason").
std::string ReadInput(os::RealFileSystem& files, const std::string& path,
                      const std::function<bool(const uint8_t*, size_t)>& piece);

// Reads the whole input `path` into *bytes, refusing more than `limit` bytes.
std::string ReadWhole(os::RealFileSystem& files, const std::string& path, size_t limit,
                      std::vector<uint8_t>* bytes);

// Writes `bytes` to `path` (`-`: standard output) through the one writer
// (os/whole_file.h): whole or not at all, never over an input. Returns an
// empty string, or what went wrong.
std::string WriteOutput(os::RealFileSystem& files, const std::string& path,
                        const std::vector<uint8_t>& bytes);

// Returns the name an input goes by in messages: `path`, or "standard input" for `-`.
std::string DisplayName(const std::string& path);

// Returns a failure's message: "NAME: reason", standard input and output by name.
std::string Failure(const std::string& path, int error, bool output);

}  // namespace os
