#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace pc {

// The program's heap: blocks of up to 65521 bytes, taken and given back with
// their sizes, and the total free memory. Tests may lower the free total.
class Heap {
 public:
  static constexpr uint32_t kDefaultSize = 400000;
  static constexpr uint32_t kMaxBlock = 65521;

  // Returns a block of `size` bytes; when the heap can't supply it, ends the
  // program with run-time error 203 (heap overflow).
  void* GetMem(uint32_t size);
  // Gives back a block taken with GetMem with the same size.
  void FreeMem(void* block, uint32_t size);
  // Returns the total free memory in bytes.
  uint32_t MemAvail() const { return free_; }
  // Sets the total free memory (for tests of the out-of-memory paths).
  void SetFree(uint32_t bytes) { free_ = bytes; }
  // Returns the number of blocks currently taken.
  size_t blocks_in_use() const { return blocks_.size(); }

  ~Heap();

 private:
  uint32_t free_ = kDefaultSize;
  std::map<void*, uint32_t> blocks_;
};

}  // namespace pc
