#pragma once

// The save command behind every finished drag: the "Save bitmap" dialog and the
// clip writer.

#include <cstdint>

// Exchanges the two words.
void SwapWords(uint16_t& A, uint16_t& B);

// Returns whether a clip header can hold the selection's width and height
// (corners sorted as unsigned words).
bool ClipFits(uint16_t X1, uint16_t Y1, uint16_t X2, uint16_t Y2);

// Sorts the corners, asks for a file name and writes the clip on "Ok". Returns
// with XOR write mode and colour 15 current and the selection frame on the
// screen as it was.
void SaveSelection(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2);
