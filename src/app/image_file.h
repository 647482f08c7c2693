#pragma once

#include "pc/files/dos_file.h"

// The program's one file variable: the picture's existence test, then each clip file.
extern pc::DosFile ImageFile;
