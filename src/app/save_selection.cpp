/*
 * Runs the save command for a finished selection. The corners are taken as unsigned words and
 * sorted, and the size is checked against what a clip header holds. The name dialog then decides
 * whether the clip writer runs, and XorMode puts back the frame-drawing state on both dialog
 * paths.
 */
#include "app/save_selection.h"

#include <string>

#include "app/clip_writer.h"
#include "app/message_boxes.h"
#include "app/save_box.h"
#include "dialog/dialog.h"
#include "dialog/run_dialog.h"
#include "platform/graph.h"

void SwapWords(uint16_t& A, uint16_t& B) {
  const uint16_t t = A;
  A = B;
  B = t;
}

bool ClipFits(uint16_t X1, uint16_t Y1, uint16_t X2, uint16_t Y2) {
  // Widened to 32 bits so that columns 0 to 65535 count as 65536, which fails the check instead of
  // wrapping to 0.
  const uint32_t width = static_cast<uint32_t>(X2) - X1 + 1;
  const uint32_t height = static_cast<uint32_t>(Y2) - Y1 + 1;
  return width <= 0xFFFF && height <= 0xFFFF;
}

namespace {

// Hands the screen back to the selection loop's frame drawing.
void XorMode() {
  SetWriteMode(XORPut);
  SetColor(15);
}

}  // namespace

void SaveSelection(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2) {
  SetWriteMode(CopyPut);
  uint16_t x1 = static_cast<uint16_t>(X1), y1 = static_cast<uint16_t>(Y1);
  uint16_t x2 = static_cast<uint16_t>(X2), y2 = static_cast<uint16_t>(Y2);
  if (x2 < x1) SwapWords(x1, x2);
  if (y2 < y1) SwapWords(y1, y2);
  if (!ClipFits(x1, y1, x2, y2)) {
    ShowSizeError();
    return;
  }

  if (!OpenSaveBox(Dlg)) {
    // No room for the name field: the command ends as if cancelled.
    CloseDialog(Dlg);
    XorMode();
    return;
  }
  const int16_t pressed = RunDialog(Dlg);
  const std::string name = Dlg.Fields[0].Text.str();
  CloseDialog(Dlg);

  XorMode();
  // Any other result, such as Cancel, writes nothing.
  if (pressed == kSaveOkValue)
    WriteClip(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
              static_cast<int16_t>(y2), name);
}
