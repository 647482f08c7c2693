#pragma once

// The graphics library's own state, shared by its source files.

#include <cstdint>

struct TGraphState {
  // The run number of the machine graphics were entered on (a freed machine's
  // address can come back for the next one; its number never does); 0: off.
  uint64_t Run = 0;
  bool DriverRegistered = false;
  int16_t Result = 0;
  uint8_t SavedMode = 0;  // video mode before the first InitGraph
  uint16_t Color = 0;
  uint16_t FillPattern = 0;
  uint16_t FillColor = 0;
  uint16_t WriteMode = 0;
  uint16_t BkColor = 0;
  uint16_t Font = 0;
  uint16_t Direction = 0;
  uint16_t CharSize = 0;
  int16_t CurX = 0;
  int16_t CurY = 0;
};

extern TGraphState Graph;

// Returns whether graphics are on for the machine of the run in progress.
bool GraphicsOn();
// Stops the program with the library's error unless graphics are on.
void RequireGraphics();
// Returns plane p of the current machine's VGA.
uint8_t* Plane(int p);
// Tells the host that the screen changed.
void ScreenTouched();
