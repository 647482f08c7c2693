#pragma once

// The controls of an open dialog: push buttons, the default-button mark,
// labels and text input fields. Coordinates are relative to the dialog origin.

#include <cstdint>
#include <string>

#include "dialog/dialog.h"

// Records and draws a bevelled push button that returns Value (caption: first 20 characters).
void AddButton(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, const std::string& Caption,
               int16_t Value, TDialog& D);
// Makes the first button with Value the default one and marks it; no such button: nothing.
void SetDefaultButton(int16_t Value, TDialog& D);
// Draws a grey text box; Align 1 left, 2 centred, 3 right (any other value: left).
void AddLabel(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, uint8_t Color,
              const std::string& Text, uint8_t Align, bool Framed, TDialog& D);
// Returns true when the 100-field block was allocated and Count fields set;
// false, with D unchanged, when less than 9100 bytes are free.
bool AllocFields(int16_t Count, TDialog& D);
// Draws every field (white box, black frame, text cut to MaxLen in the record).
void DrawFields(TDialog& D);
