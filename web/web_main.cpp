// The page's way into the program: runs Talvex on a picture in the in-memory
// drive, and tells the page what a picture file is.

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/message_boxes.h"
#include "app/save_box.h"
#include "app/talvex_main.h"
#include "dialog/dialog.h"
#include "pc/machine.h"
#include "pc/files/memory_file_system.h"
#include "pcx_layout/pcx_layout.h"
#include "web/web_host.h"

namespace {

// Returns the program's boxes with their title bands, in screen pixels: the
// magnifier stays off them.
std::vector<host::ScreenArea> ProgramBoxes() {
  std::vector<host::ScreenArea> areas;
  for (const TBoxRect& b : {kSaveBox, kErrorBox})
    areas.push_back({b.X1, b.Y1 - kTitleBandHeight, b.X2, b.Y2});
  return areas;
}

}  // namespace

extern "C" {

// Runs the program on the picture `name` (`size` bytes at `bytes`), suspended
// while it waits for input; returns its exit code when it ends.
EMSCRIPTEN_KEEPALIVE int web_run(const char* name, const uint8_t* bytes, int size) {
  pc::MemoryFileSystem files;
  files.Put(std::string("/") + name, std::vector<uint8_t>(bytes, bytes + size));
  web::WebHost host(files);
  host.KeepAidsClearOf(ProgramBoxes());
  // A name that looks like an option (a file called "-?") is given as a path,
  // as in the window: the program opens it instead of answering the option.
  const std::string arg = name[0] == '-' ? std::string("./") + name : std::string(name);
  return pc::RunProgram(host, {arg}, TalvexMain, files);
}

// Returns 1 when the file starting with `bytes` is a picture Talvex shows as
// it is, 2 when it is a PCX of another layout, 0 when it is no PCX.
EMSCRIPTEN_KEEPALIVE int web_picture_kind(const uint8_t* bytes, int size) {
  const pcx_layout::Header h = pcx_layout::ReadHeader(bytes, static_cast<size_t>(size));
  if (!pcx_layout::IsPcx(h)) return 0;
  return pcx_layout::ShownAsIs(h) ? 1 : 2;
}

// Returns the name a converted copy of `name` goes by ("photo.png" -> "photo16.pcx").
EMSCRIPTEN_KEEPALIVE const char* web_converted_name_of(const char* name) {
  static std::string converted;
  converted = pcx_layout::ConvertedName(name);
  return converted.c_str();
}

}  // extern "C"
