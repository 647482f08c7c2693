// The PCX reader on arbitrary files: every store lands in the planes, the
// buffer never receives more than its 65521 bytes (it is an exact-size heap
// block, so AddressSanitizer sees any overrun), and the reader gives its
// buffer back and enables all four planes again.

#include <cstdlib>

#include "fuzz_support.h"
#include "pc/machine.h"
#include "picture/pcx_reader.h"
#include "platform/graph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_support::ScratchPath("pic.pcx");
  fuzz_support::WriteFile(path, data, size);
  testing_support::ScriptedHost host;
  fuzz_support::Run(host, [&] {
    int16_t driver = VGA, mode = VGAHi;
    RegisterBGIdriver(EgaVgaDriverImage());
    InitGraph(driver, mode, "");
    LoadPcx(path);
    pc::Machine& m = pc::Pc();
    if (LoadFailed || m.heap().blocks_in_use() != 0 || m.vga().map_mask() != 0x0F) std::abort();
    for (int i = 0; i < 16; ++i)
      for (int c = 0; c < 3; ++c)
        if (PcxPalette[i][c] > 63) std::abort();
  });
  return 0;
}
