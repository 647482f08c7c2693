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

// Flushes standard output and closes it, which reports what a file system
// kept back until then. Returns 0 or the errno of the failure.
int FinishStandardOutput(os::RealFileSystem& files);

// Returns the name an input goes by in messages: `path`, or "standard input" for `-`.
std::string DisplayName(const std::string& path);

// Ends a tool's run: standard output finished as above; a write or close
// that failed turns `status` into `failed`, told as "TOOL: standard output:
// reason" on standard error. Returns the exit code.
int EndWithStandardOutput(os::RealFileSystem& files, const std::string& tool, int status,
                          int failed);

// Tells `what` on standard error as "TOOL: what" and a line end; returns `code`.
int Tell(const std::string& tool, const std::string& what, int code);

// Returns a failure's message: "NAME: reason", standard input and output by name.
std::string Failure(const std::string& path, int error, bool output);

}  // namespace os
