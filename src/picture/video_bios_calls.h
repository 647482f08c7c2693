#pragma once

// The two video BIOS services the program uses (int 10h).

#include <cstdint>

// Switches the display off (true: dark, video memory kept) or on (false).
void SetRefresh(bool Off);
// Sets BIOS video mode `Mode` (3: 80x25 colour text); the mode set clears the screen.
void SetVideoMode(uint8_t Mode);
