/*
 * Takes zeroed blocks from the C heap and keeps each block's size in a map, so that FreeMem can
 * check both pointer and size and the free total can be debited and credited exactly.
 */
#include "pc/heap.h"

#include <cstdio>
#include <cstdlib>

#include "pc/machine.h"
#include "pc/program_end.h"
#include "pc/run_error.h"

namespace pc {

Heap::~Heap() {
  for (auto& [block, size] : blocks_) std::free(block);
}

void* Heap::GetMem(uint32_t size) {
  // A zero size and one over kMaxBlock fail as a lack of memory does.
  if (size == 0 || size > kMaxBlock || size > free_) RunError(203);
  void* block = std::calloc(size, 1);
  if (block == nullptr) RunError(203);
  blocks_[block] = size;
  free_ -= size;
  return block;
}

void Heap::FreeMem(void* block, uint32_t size) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) RunError(204);  // invalid pointer operation
  if (it->second != size) RunError(204);
  std::free(block);
  free_ += size;
  blocks_.erase(it);
}

}  // namespace pc
