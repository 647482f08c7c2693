#pragma once

// The editor of one input field of an open dialog.

#include <cstdint>

#include "dialog/dialog.h"

// Edits field `index` (1-based) of D until Enter, Tab or a left press outside
// it; returns true when Tab ended the editing.
bool EditField(TDialog& D, int16_t index);
