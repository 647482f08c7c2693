#pragma once

// Graphics start-up: registers the built-in driver and font, resets the mouse
// and enters the graphics mode.

#include <cstdint>

// Returns 0 when graphics and a mouse are ready, 2 when no mouse driver
// answered, 1 when the graphics library reported an error (before 2).
uint8_t InitGraphics(int16_t Driver, int16_t Mode);
