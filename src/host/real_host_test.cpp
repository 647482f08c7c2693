#include "host/real_host.h"

#include <gtest/gtest.h>

#include <functional>

#include "pc/files/memory_file_system.h"
#include "pc/machine.h"

namespace {

// Ctrl+C in the terminal ends the program at the next key read with code 255,
// whether the program reads keys directly or first polls KeyPressed.
TEST(RealHost, InterruptBecomesCtrlBreak) {
  struct Case {
    const char* name;
    std::function<void()> wait_for_key;
  } cases[] = {
      {"ReadKey", [] { pc::Pc().keyboard().ReadKey(); }},
      {"KeyPressed loop",
       [] {
         while (!pc::Pc().keyboard().KeyPressed()) {
         }
         pc::Pc().keyboard().ReadKey();
       }},
  };
  for (const Case& c : cases) {
    host::RealHost real;
    bool returned = false;
    pc::MemoryFileSystem files;
    int code = pc::RunProgram(
        real, {},
        [&] {
          host::NoteInterrupt();
          c.wait_for_key();
          returned = true;
        },
        files);
    EXPECT_EQ(code, 255) << c.name;
    EXPECT_FALSE(returned) << c.name;
  }
}

}  // namespace
