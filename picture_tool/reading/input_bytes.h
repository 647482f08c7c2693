#pragma once

// The input file's bytes, read whole but never past a limit: a regular file
// is refused by its size before a byte is read, a stream as it comes in.

#include <cstddef>
#include <cstdint>
#include <string>

#include "os/real_file_system.h"

namespace picture_tool {

// No image talvex-picture reads needs more bytes than this.
constexpr size_t kMaxInputBytes = size_t{256} << 20;

class InputBytes {
 public:
  InputBytes() = default;
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;
  ~InputBytes();
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  // Gives the memory back.
  void Clear();
  // Appends `n` bytes; returns false when they would pass `limit`.
  bool Append(const uint8_t* bytes, size_t n, size_t limit);

 private:
  // Grown by realloc, which moves the pages of a large block rather than
  // copying them, so a big input never stands in memory twice.
  uint8_t* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};

// Reads the input `path` (`-`: standard input) into *bytes, refusing more
// than `limit` bytes. Returns an empty string, or what went wrong ("NAME: reason").
std::string ReadInputBytes(os::RealFileSystem& files, const std::string& path, size_t limit,
                           InputBytes* bytes);

}  // namespace picture_tool
