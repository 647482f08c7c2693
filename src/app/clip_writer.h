#pragma once

// The clip file writer: a screen rectangle as a 4-byte size header followed by
// (colour, count) run pairs.

#include <cstdint>
#include <string>

// Writes the rectangle (corners sorted, inclusive) to a new file `Name`. The
// selection frame drawn in XOR around it is taken off while the pixels are read
// and put back; a file that can't be created or written shows the write-error
// box, and the file system is left as it was.
void WriteClip(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, const std::string& Name);

// Writes the run pairs of the screen rectangle to ImageFile, open for writing;
// returns 0, or the I/O result of the first failed write (the runs stop there).
int EncodeRect(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2);
