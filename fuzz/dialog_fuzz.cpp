// The "Save bitmap" dialog fed arbitrary key and mouse scripts: the field's
// text never grows past MaxLen, and the loop returns only with a button's value.

#include <cstdlib>

#include "app/save_box.h"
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
    if (!OpenSaveBox(Dlg)) std::abort();
    result = RunDialog(Dlg);
    returned = true;
    if (Dlg.Fields[0].Text.Len > kSaveNameMaxLen) std::abort();
    CloseDialog(Dlg);
  });
  if (returned && result != kSaveOkValue && result != kSaveCancelValue) std::abort();
  return 0;
}
