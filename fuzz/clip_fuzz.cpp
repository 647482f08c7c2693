// The clip writer round trip: an arbitrary screen and rectangle, written as a
// clip and decoded again, give back every pixel; the frame is back afterwards.

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/clip_writer.h"
#include "fuzz_support.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/clip_decoder.h"
#include "support/read_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  // A little-endian 16-bit word from two input bytes.
  auto word = [&](int i) { return data[i] | data[i + 1] << 8; };
  int16_t x1 = static_cast<int16_t>(word(0) % 640), y1 = static_cast<int16_t>(word(2) % 480);
  // Adding word % (640 - x1) keeps x2 in x1..639, e.g. x1 = 630 adds 0..9; the rectangle is never
  // empty.
  int16_t x2 = static_cast<int16_t>(x1 + word(4) % (640 - x1));
  int16_t y2 = static_cast<int16_t>(y1 + word(6) % (480 - y1));
  // The remaining bytes paint the screen.
  data += 8;
  size -= 8;
  // Made once per process; each run overwrites the file.
  static const std::string path = fuzz_support::ScratchPath("cut.clp");
  std::vector<uint8_t> before;
  std::vector<int> expected;
  testing_support::ScriptedHost host;
  fuzz_support::Run(host, [&] {
    int16_t driver = VGA, mode = VGAHi;
    RegisterBGIdriver(EgaVgaDriverImage());
    InitGraph(driver, mode, "");
    pc::Vga& vga = pc::Pc().vga();
    // The screen: the input repeated over the four planes.
    if (size > 0)
      for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 38400; ++i) vga.plane(p)[i] = data[(i * 4 + p) % size] ^ (i * 7 + p);
    vga.Touch();
    // Taken before the XOR frame is drawn, so the decoded clip must hold the screen without the
    // frame.
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) expected.push_back(GetPixel(x, y));
    SetWriteMode(XORPut);
    SetColor(15);
    Rectangle(x1, y1, x2, y2);
    // This snapshot includes the frame; after writing, the planes must match it byte for byte.
    for (int p = 0; p < 4; ++p) before.insert(before.end(), vga.plane(p), vga.plane(p) + 38400);
    WriteClip(x1, y1, x2, y2, path);
    std::vector<uint8_t> after;
    for (int p = 0; p < 4; ++p) after.insert(after.end(), vga.plane(p), vga.plane(p) + 38400);
    if (after != before) std::abort();
  });
  testing_support::Clip clip;
  // DecodeClip returns an empty string on success.
  if (!testing_support::DecodeClip(testing_support::ReadFileBytes(path), &clip).empty())
    std::abort();
  if (clip.width != x2 - x1 + 1 || clip.height != y2 - y1 + 1) std::abort();
  // expected was filled row by row with x innermost, the order clip.pixels is compared in.
  for (size_t i = 0; i < expected.size(); ++i)
    if (clip.pixels[i] != expected[i]) std::abort();
  return 0;
}
