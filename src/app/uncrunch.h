#pragma once

#include <cstdint>

// Decodes `length` bytes of packed screen code from `source` into colour text
// memory, starting at byte offset `dest`. Cells that would fall outside the
// 80x25 screen are dropped, and operands past `length` are not read.
void Uncrunch(const uint8_t* source, uint16_t dest, uint16_t length);
