#pragma once

// The modal loop of an open dialog.

#include <cstdint>

#include "dialog/dialog.h"

// Edits the fields until a push button is pressed; returns that button's value.
int16_t RunDialog(TDialog& D);
