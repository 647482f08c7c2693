#include "app/talvex_main.h"

#include "app/help_screen.h"
#include "app/image_file.h"
#include "app/run_time.h"
#include "app/select_loop.h"
#include "app/usage.h"
#include "dialog/graphics_startup.h"
#include "mouse/mouse.h"
#include "pc/machine.h"
#include "picture/picture_display.h"
#include "picture/video_bios_calls.h"
#include "platform/crt.h"
#include "platform/graph.h"

std::string FileName;

namespace {

// Returns `s` with the letters a to z in upper case; other characters unchanged.
std::string AsciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Prints that the picture named by the first argument can't be opened and ends the program.
[[noreturn]] void PictureNotFound() {
  TextColor(7);
  ClrScr();
  WriteLn("Error: " + AsciiUpper(ParamStr1()) + " not found.");
  Halt(0);
}

}  // namespace

void InitTalvexMain() {
  FileName.clear();
  // A run that ended inside the clip writer may have left the file open; a
  // clip it had not finished is not put in place.
  ImageFile.Release();
}

std::string WithDefaultExtension(const std::string& name) {
  size_t n = name.size();
  if (n >= 4 && name[n - 4] == '.') return name;
  return name + ".PCX";
}

void TalvexMain() {
  InitRunTime();

  FileName = ParamStr1();
  if (FileName == "-?") ShowHelp();
  if (FileName.empty()) ShowUsage();
  FileName = WithDefaultExtension(FileName);

  ImageFile.Assign(pc::Pc().files(), FileName);
  if (ImageFile.Reset() != pc::kIoOk) PictureNotFound();
  ImageFile.Close();

  InitGraphics(VGA, VGAHi);
  ShowPicture(FileName);
  MouseShow();
  SelectLoop();
  CloseGraph();
  SetVideoMode(3);
}
