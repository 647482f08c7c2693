/*
 * Builds the save dialog on a dialog record in drawing order: frame, title and label, then the
 * single name field, then the two buttons with Ok as the default.
 */
#include "app/save_box.h"

#include "dialog/controls.h"

bool OpenSaveBox(TDialog& D) {
  bool save = true;
  OpenDialog(kSaveBox.X1, kSaveBox.Y1, kSaveBox.X2, kSaveBox.Y2, save, D);
  DrawDialog(D);
  SetDialogTitle("Save bitmap", D);
  AddLabel(kSaveLabel.X1, kSaveLabel.Y1, kSaveLabel.X2, kSaveLabel.Y2, 0, "Filename:", 1, false, D);
  // On this failure the box is already open and drawn, so the caller must still close it.
  if (!AllocFields(1, D)) return false;
  TInputField& field = D.Fields[0];
  field.X1 = kSaveField.X1;
  field.Y1 = kSaveField.Y1;
  field.X2 = kSaveField.X2;
  field.Y2 = kSaveField.Y2;
  field.MaxLen = kSaveNameMaxLen;
  field.Text.assign("");
  field.Color = 0;
  DrawFields(D);
  AddButton(kSaveOk.X1, kSaveOk.Y1, kSaveOk.X2, kSaveOk.Y2, "Ok", kSaveOkValue, D);
  AddButton(kSaveCancel.X1, kSaveCancel.Y1, kSaveCancel.X2, kSaveCancel.Y2, "Cancel",
            kSaveCancelValue, D);
  SetDefaultButton(kSaveOkValue, D);
  return true;
}
