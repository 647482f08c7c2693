// The "Save bitmap" dialog fed arbitrary key and mouse scripts: the field's
// text never grows past MaxLen, and the loop returns only with a button's value.

#include <cstdlib>

#include "dialog/controls.h"
#include "dialog/dialog.h"
#include "dialog/run_dialog.h"
#include "fuzz_support.h"
#include "mouse/mouse.h"
#include "platform/graph.h"

namespace {

void CheckField(pc::Machine&) {
  if (Dlg.FieldCount > 0 && Dlg.Fields[0].Text.Len > Dlg.Fields[0].MaxLen) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testing_support::ScriptedHost host;
  // Each input byte pair is one step: keys, extended keys, moves over the
  // dialog, button changes.
  for (size_t i = 0; i + 1 < size; i += 2) {
    uint8_t op = data[i], arg = data[i + 1];
    switch (op % 6) {
      case 0:
        host.Key(arg);
        break;
      case 1:
        host.Extended(arg);
        break;
      case 2:
        host.Move(130 + arg * 3 / 2, 80 + (op / 6) * 3 % 140);
        break;
      case 3:
        host.Buttons(arg & 7);
        break;
      case 4:
        host.Key("\t\r\b"[arg % 3]);
        break;
      default:
        host.Idle(arg % 4);
        break;
    }
    host.Call(CheckField);
  }
  int16_t result = 0;
  bool returned = false;
  fuzz_support::Run(host, [&] {
    int16_t driver = VGA, mode = VGAHi;
    RegisterBGIdriver(EgaVgaDriverImage());
    InitGraph(driver, mode, "");
    MouseReset();
    bool save = true;
    OpenDialog(140, 100, 500, 200, save, Dlg);
    DrawDialog(Dlg);
    SetDialogTitle("Save bitmap", Dlg);
    AddLabel(20, 15, 140, 26, 0, "Filename:", 1, false, Dlg);
    AllocFields(1, Dlg);
    Dlg.Fields[0].X1 = 20;
    Dlg.Fields[0].Y1 = 30;
    Dlg.Fields[0].X2 = 340;
    Dlg.Fields[0].Y2 = 46;
    Dlg.Fields[0].MaxLen = 39;
    Dlg.Fields[0].Text.assign("");
    Dlg.Fields[0].Color = 0;
    DrawFields(Dlg);
    AddButton(114, 60, 175, 76, "Ok", 1, Dlg);
    AddButton(185, 60, 246, 76, "Cancel", 2, Dlg);
    SetDefaultButton(1, Dlg);
    result = RunDialog(Dlg);
    returned = true;
    if (Dlg.Fields[0].Text.Len > 39) std::abort();
    CloseDialog(Dlg);
  });
  if (returned && result != 1 && result != 2) std::abort();
  return 0;
}
