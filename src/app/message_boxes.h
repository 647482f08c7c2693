#pragma once

// The two error boxes of the save command. Both return with XOR write mode
// and colour 15 current and the screen beneath as it was.

#include "dialog/dialog.h"

// Where both error boxes stand on the screen (the title band is in the 17
// rows above), and their "Ok" button relative to the box.
constexpr TBoxRect kErrorBox = {190, 150, 450, 210};
constexpr TBoxRect kErrorOk = {110, 35, 150, 50};

// Shows "Image is too large" until "Ok" is pressed.
void ShowSizeError();
// Shows "I/O write error" until "Ok" is pressed.
void ShowWriteError();
