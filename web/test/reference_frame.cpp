// Writes what the native window shows of a picture once the program waits in
// its selection loop (the frame at scale 1, the pointer's arrow on it) and
// the 16 colours the picture shows, for the page's tests to compare with.
//
// Usage: web_reference_frame PICTURE.PCX FRAME.PPM COLOURS.PPM

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/frame/frame.h"
#include "host/frame/shown_frame.h"
#include "pc/machine.h"
#include "pc/files/memory_file_system.h"
#include "pc/video/screen_size.h"
#include "support/ppm.h"
#include "support/program_run.h"
#include "support/read_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: web_reference_frame PICTURE.PCX FRAME.PPM COLOURS.PPM\n");
    return 2;
  }
  const std::string path = argv[1];
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const std::string bytes = testing_support::ReadFile(path);
  // The picture on an in-memory drive under its own name, as the page runs it.
  pc::MemoryFileSystem files;
  files.Put("/" + name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::vector<uint32_t> frame(pc::kScreenPixels);
  std::array<uint32_t, 16> colours{};
  bool taken = false;
  testing_support::ScriptedHost host;
  host.MouseRead()
      .Call([&](pc::Machine& m) {
        host::ShownFrame shown;
        const host::Target t{frame.data(), pc::kScreenWidth, pc::kScreenHeight, pc::kScreenWidth};
        const host::ArrowState arrow{m.mouse().pointer_visible(), m.mouse().x(), m.mouse().y()};
        shown.Update(m.vga(), arrow, host::Layout{1, 0, 0}, t);
        colours = host::ColourTable(m.vga());
        taken = true;
      })
      .Key(27);
  testing_support::RunTalvex(host, {name}, &files);
  if (!taken) {
    std::fprintf(stderr, "web_reference_frame: the program never waited in its selection loop\n");
    return 1;
  }
  const bool written =
      testing_support::WritePpm(
          argv[2], pc::kScreenWidth, pc::kScreenHeight,
          [&](int x, int y) { return frame[y * pc::kScreenWidth + x] & 0xFFFFFF; }) &&
      testing_support::WritePpm(argv[3], 16, 1, [&](int x, int) { return colours[x] & 0xFFFFFF; });
  return written ? 0 : 1;
}
