#pragma once

// Helpers for the graphics surface's tests: runs on a machine in graphics mode
// and compares plane contents.

#include <cstdint>
#include <functional>

#include "pc/machine.h"
#include "pc/program_end.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace graph_test {

// Returns the exit code of running `body` after a successful InitGraph.
inline int RunInGraphics(testing_support::ScriptedHost& host, const std::function<void()>& body) {
  return testing_support::RunOnMachine(host, [&] {
    RegisterBGIdriver(EgaVgaDriverImage());
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    if (GraphResult() != grOk) pc::Halt(99);
    body();
  });
}

// Fills the screen with a fixed pattern that differs in every plane and byte.
inline void FillPattern() {
  uint32_t s = 12345;
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < pc::kScreenPlaneBytes; ++i) {
      s = s * 1103515245 + 12345;
      pc::Pc().vga().plane(p)[i] = static_cast<uint8_t>(s >> 16);
    }
}

// Returns the colour of (x, y) straight from the planes.
inline int At(int x, int y) { return pc::Pc().vga().Pixel(x, y); }

}  // namespace graph_test
