#include "pc/heap.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "support/scripted_host.h"

using testing_support::RunOnBareMachine;
using testing_support::ScriptedHost;

namespace {

// Runs each case on a bare machine and checks the free-total bookkeeping and that bad calls end
// the run with 203 or 204.
TEST(HeapTest, MemAvailFollowsGetMemAndFreeMem) {
  ScriptedHost host;
  int code = RunOnBareMachine(host, [&] {
    pc::Heap& heap = pc::Pc().heap();
    uint32_t start = heap.MemAvail();
    void* a = heap.GetMem(1000);
    void* b = heap.GetMem(pc::Heap::kMaxBlock);
    EXPECT_EQ(heap.MemAvail(), start - 1000 - pc::Heap::kMaxBlock);
    EXPECT_EQ(heap.blocks_in_use(), 2u);
    heap.FreeMem(a, 1000);
    EXPECT_EQ(heap.MemAvail(), start - pc::Heap::kMaxBlock);
    heap.FreeMem(b, pc::Heap::kMaxBlock);
    EXPECT_EQ(heap.MemAvail(), start);
    // The last free byte can be taken.
    heap.SetFree(500);
    void* c = heap.GetMem(500);
    EXPECT_EQ(heap.MemAvail(), 0u);
    heap.FreeMem(c, 500);
  });
  EXPECT_EQ(code, 0);
}

TEST(HeapTest, AllocationBeyondFreeMemoryIsAHeapOverflow) {
  struct Case {
    uint32_t free, size;
  } cases[] = {{500, 501}, {100000, pc::Heap::kMaxBlock + 1}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ScriptedHost host;
    int code = RunOnBareMachine(host, [&] {
      pc::Pc().heap().SetFree(c.free);
      pc::Pc().heap().GetMem(c.size);
    });
    EXPECT_EQ(code, 203);
    EXPECT_EQ(host.output(), "Runtime error 203: heap overflow.\r\n");
    // The failed take must not leave a block recorded.
    EXPECT_EQ(host.end().heap_blocks, 0u);
  }
}

TEST(HeapTest, FreeMemWithAWrongSizeIsAnInvalidPointer) {
  ScriptedHost host;
  int code = RunOnBareMachine(host, [&] {
    void* a = pc::Pc().heap().GetMem(64);
    // One byte off the size it was taken with is enough for error 204.
    pc::Pc().heap().FreeMem(a, 65);
  });
  EXPECT_EQ(code, 204);
}

}  // namespace
