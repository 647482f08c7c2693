#include "picture/picture_display.h"

#include "pc/files/dos_file.h"
#include "pc/machine.h"
#include "picture/pcx_reader.h"
#include "picture/video_bios_calls.h"
#include "platform/crt.h"
#include "platform/graph.h"

void ShowPicture(const std::string& FileName) {
  // The whole name is kept: host paths are longer than 79 characters, and a
  // shortened name would open a different file.
  const std::string PcxName = FileName;
  int16_t driver = VGA;
  int16_t mode = VGAHi;
  InitGraph(driver, mode, "");
  SetRefresh(true);
  LoadPcx(PcxName);
  if (LoadFailed) {
    SetVideoMode(3);
    ClrScr();
    WriteLn("File " + pc::FExpand(pc::Pc().files(), PcxName) + " not found.");
    Halt(0);
  }
  for (int i = 0; i < 16; ++i)
    SetRGBPalette(static_cast<int16_t>(i), PcxPalette[i][0], PcxPalette[i][1], PcxPalette[i][2]);
  SetAllPalette(PcxColors);
  SetRefresh(false);
}
