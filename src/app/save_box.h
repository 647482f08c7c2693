#pragma once

// The "Save bitmap" box of the save command: where its parts stand and how it
// is built on a dialog record.

#include <cstdint>

#include "dialog/dialog.h"

// The box on the screen; its title band is in the 17 rows above it.
constexpr TBoxRect kSaveBox = {140, 100, 500, 200};
// The parts, relative to the box's top-left corner.
constexpr TBoxRect kSaveLabel = {20, 15, 140, 26};
constexpr TBoxRect kSaveField = {20, 30, 340, 46};
constexpr TBoxRect kSaveOk = {114, 60, 175, 76};
constexpr TBoxRect kSaveCancel = {185, 60, 246, 76};
// The longest name the field takes.
constexpr uint8_t kSaveNameMaxLen = 39;
// The values RunDialog returns for "Ok" and "Cancel".
constexpr int16_t kSaveOkValue = 1, kSaveCancelValue = 2;

// Returns part `r` of the box in screen coordinates.
constexpr TBoxRect SaveBoxOnScreen(TBoxRect r) {
  return {static_cast<int16_t>(kSaveBox.X1 + r.X1), static_cast<int16_t>(kSaveBox.Y1 + r.Y1),
          static_cast<int16_t>(kSaveBox.X1 + r.X2), static_cast<int16_t>(kSaveBox.Y1 + r.Y2)};
}

// Opens the box on D with the screen beneath saved and draws it: title, label,
// the empty name field, "Ok" (the default) and "Cancel". Returns false, the
// box open without field or buttons, when there is no room for the field.
bool OpenSaveBox(TDialog& D);
