#pragma once

// Prints the banner and the usage line and ends the program with exit code 0.
[[noreturn]] void ShowUsage();
