/*
 * Both error messages go through one routine: it draws the dialog in copy mode, runs it until Ok,
 * closes it, then sets XOR mode and colour 15 again for the selection frame.
 */
#include "app/message_boxes.h"

#include <string>

#include "dialog/controls.h"
#include "dialog/dialog.h"
#include "dialog/run_dialog.h"
#include "platform/graph.h"

namespace {

// Runs one error box with `message` on Dlg.
void ShowError(const std::string& message) {
  SetWriteMode(CopyPut);
  bool save = true;
  OpenDialog(kErrorBox.X1, kErrorBox.Y1, kErrorBox.X2, kErrorBox.Y2, save, Dlg);
  SetDialogTitle("Error", Dlg);
  DrawDialog(Dlg);
  AddLabel(20, 17, 240, 29, 15, message, 2, false, Dlg);
  AddButton(kErrorOk.X1, kErrorOk.Y1, kErrorOk.X2, kErrorOk.Y2, "Ok", 1, Dlg);
  SetDefaultButton(1, Dlg);
  RunDialog(Dlg);
  CloseDialog(Dlg);
  // Set whatever the caller had before, as the selection loop expects.
  SetWriteMode(XORPut);
  SetColor(15);
}

}  // namespace

void ShowSizeError() { ShowError("Image is too large"); }

void ShowWriteError() { ShowError("I/O write error"); }
