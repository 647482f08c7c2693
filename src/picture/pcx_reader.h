#pragma once

// The PCX reader: decodes a 16-colour PCX picture straight into the VGA's
// planar video memory and takes its palette from the header.

#include <cstdint>
#include <string>

#include "platform/graph.h"

// The read buffer, a heap block of kPcxBufSize bytes held only while LoadPcx runs.
extern uint8_t* PcxBuf;
// Bytes that the latest read put into PcxBuf.
extern uint16_t BufLen;
// Header byte 66: bytes per plane line (0..255).
extern uint16_t BytesPerLine;
// Offset in the video window of the next decoded byte.
extern uint16_t VideoOfs;
// Map mask of the plane being filled: 1, 2, 4 or 8.
extern uint16_t PlaneMask;
// Bytes stored in the current plane line (0..255).
extern uint16_t LinePos;
// Count of a run whose value byte is still to come; 0 for none.
extern uint8_t RunCount;
// True when the picture file failed to open or to report its size.
extern bool LoadFailed;
// The picture's 16 colours as red, green, blue, each 0..63.
extern uint8_t PcxPalette[16][3];
// Palette record for SetAllPalette: 16 entries, entry i holding i.
extern PaletteType PcxColors;

constexpr uint16_t kPcxBufSize = 65521;

// Resets the reader's state at program start: all zero.
void InitPcxReader();
// Decodes the picture file into video memory; the outcome is LoadFailed,
// PcxPalette, PcxColors and video memory (all planes enabled again after).
void LoadPcx(const std::string& FileName);
// Puts the decoding at the picture's first byte: plane 0 of the first row
// enabled for writes, no run pending, `bytes_per_line` to a plane line.
void StartDecoding(uint16_t bytes_per_line);
// Decodes the first BufLen bytes of PcxBuf, continuing from the reader's state.
void DecodeBuffer();
