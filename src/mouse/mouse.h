#pragma once

// Mouse services over the mouse driver (int 33h functions 0 to 3).

#include <cstdint>

// Resets the services' register block at program start.
void InitMouse();
// Resets the driver; returns true when a driver answered.
bool MouseReset();
// Raises the driver's visibility counter (the pointer shows at its top).
void MouseShow();
// Lowers the driver's visibility counter.
void MouseHide();
// Returns the button state: bit 0 left, bit 1 right, bit 2 middle.
uint8_t MouseButtons();
// Returns the pointer's column.
uint16_t MouseX();
// Returns the pointer's row.
uint16_t MouseY();
// Returns whether one sample of the pointer lies in the rectangle, bounds inclusive, unsigned.
bool MouseIn(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
