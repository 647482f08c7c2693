/*
 * Registers the in-memory driver and font, so InitGraph reads no file, then resets the mouse and
 * enters the requested mode.
 */
#include "dialog/graphics_startup.h"

#include "mouse/mouse.h"
#include "platform/graph.h"

uint8_t InitGraphics(int16_t Driver, int16_t Mode) {
  RegisterBGIdriver(EgaVgaDriverImage());
  RegisterBGIfont(LittFontImage());
  uint8_t result = 0;
  if (!MouseReset()) result = 2;
  int16_t driver = Driver;
  int16_t mode = Mode;
  InitGraph(driver, mode, "");
  if (GraphResult() != 0) result = 1;
  return result;
}
