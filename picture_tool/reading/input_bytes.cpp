/*
 * Reads a whole input into one buffer grown with realloc while capping its size: ReadInputBytes
 * refuses an oversized regular file from its stat before reading, then feeds each chunk from
 * os::ReadInput to InputBytes::Append, which enforces the same limit as it grows.
 */
#include "input_bytes.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "os/tool_files.h"

namespace picture_tool {

InputBytes::~InputBytes() { Clear(); }

void InputBytes::Clear() {
  std::free(data_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

bool InputBytes::Append(const uint8_t* bytes, size_t n, size_t limit) {
  // Written as a subtraction so size_ + n cannot overflow; size_ never exceeds limit.
  if (n > limit - size_) return false;
  if (size_ + n > capacity_) {
    // Grows to double plus 64 KB, capped at limit: a first chunk of 4096 bytes gets a 65536-byte
    // buffer, the next growth 196608.
    const size_t wanted = std::min(limit, std::max(size_ + n, capacity_ * 2 + 65536));
    auto* grown = static_cast<uint8_t*>(std::realloc(data_, wanted));
    if (grown == nullptr) return false;
    data_ = grown;
    capacity_ = wanted;
  }
  std::memcpy(data_ + size_, bytes, n);
  size_ += n;
  return true;
}

std::string ReadInputBytes(os::RealFileSystem& files, const std::string& path, size_t limit,
                           InputBytes* bytes) {
  const std::string name = path == "-" ? "standard input" : path;
  const std::string too_long =
      name + ": more than the " + std::to_string(limit >> 20) + " MB talvex-picture reads";
  struct stat st {};
  const int got = path == "-" ? ::fstat(0, &st) : ::stat(path.c_str(), &st);
  if (got == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > limit) return too_long;
  bool refused = false;
  std::string failure = os::ReadInput(files, path, [&](const uint8_t* data, size_t size) {
    refused = !bytes->Append(data, size, limit);
    return !refused;
  });
  if (failure.empty() && refused) failure = too_long;
  return failure;
}

}  // namespace picture_tool
