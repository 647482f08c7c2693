#pragma once

#include <cstdint>

// The help page in packed screen code (made at build time from data/help_screen.txt).
extern const uint8_t HelpScreen[];
// The number of bytes in HelpScreen.
extern const uint16_t HelpScreenLength;

// Paints the help page in text mode and ends the program with exit code 0.
[[noreturn]] void ShowHelp();
