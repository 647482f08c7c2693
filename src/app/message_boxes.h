#pragma once

// The two error boxes of the save command. Both return with XOR write mode
// and colour 15 current and the screen beneath as it was.

// Shows "Image is too large" until "Ok" is pressed.
void ShowSizeError();
// Shows "I/O write error" until "Ok" is pressed.
void ShowWriteError();
