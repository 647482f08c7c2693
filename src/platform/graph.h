#pragma once

// The graphics surface: a BGI-style library drawing into the emulated VGA's
// planes in the 640x480x16 mode.

#include <cstdint>
#include <string>

// Palette record: a count byte, then 16 signed palette register values (-1: unchanged).
struct PaletteType {
  uint8_t Size = 0;
  int8_t Colors[16] = {};
};

constexpr int16_t VGA = 9;
constexpr int16_t VGAHi = 2;
constexpr int16_t grOk = 0;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grInvalidDriver = -4;
constexpr int16_t grInvalidFont = -13;
constexpr uint16_t CopyPut = 0;
constexpr uint16_t XORPut = 1;
constexpr uint16_t SolidFill = 1;
constexpr uint16_t DefaultFont = 0;
constexpr uint16_t HorizDir = 0;

// Resets the library's state at program start (graphics off, nothing registered).
void InitGraphUnit();

// Registers a driver image held in the executable; returns the driver number or a negative error.
int16_t RegisterBGIdriver(const void* driver);
// Registers a font image held in the executable; returns the font number or a negative error.
int16_t RegisterBGIfont(const void* font);
// The driver and font images that the executable carries.
const void* EgaVgaDriverImage();
const void* LittFontImage();

// Enters the graphics mode (VGA, VGAHi): mode set, screen cleared, defaults restored
// (colour 15, solid fill in 15, copy mode, background 0, default font, position 0,0,
// standard palette). Driver 0 detects VGA, VGAHi. Needs the registered driver; reads
// no file. The first call opens the host's window (grNotDetected when it can't).
void InitGraph(int16_t& driver, int16_t& mode, const std::string& path);
// Returns the result of the last graphics operation and resets it to grOk.
int16_t GraphResult();
// Leaves graphics for the video mode that was on before InitGraph.
void CloseGraph();

void SetWriteMode(uint16_t mode);
// Returns the current write mode (CopyPut or XORPut).
uint16_t GetWriteMode();
void SetColor(uint16_t color);
uint16_t GetColor();
void SetFillStyle(uint16_t pattern, uint16_t color);
// Returns the background colour index.
uint16_t GetBkColor();
// Text is always drawn in the built-in 8x8 font at size 1; the style is only recorded.
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);

void PutPixel(int16_t x, int16_t y, uint16_t color);
// Returns the colour index 0..15 of pixel (x, y); 0 outside the screen.
uint16_t GetPixel(int16_t x, int16_t y);
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void MoveTo(int16_t x, int16_t y);
void LineTo(int16_t x, int16_t y);
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void OutTextXY(int16_t x, int16_t y, const std::string& text);
// Returns 8 pixels per character.
uint16_t TextWidth(const std::string& text);
// Returns 8.
uint16_t TextHeight(const std::string& text);

// Returns 6 + 4 * ((w + 7) div 8) * h for the rectangle, 0 when that exceeds 65535.
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Returns the same figure in 32 bits, never 0 for a rectangle on the screen.
uint32_t ImageSize32(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap);
// Modes: 0 copy, 1 xor, 2 or, 3 and, 4 not (copy of the inverse).
void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t mode);

// Loads DAC register `color` with 6-bit red, green, blue.
void SetRGBPalette(int16_t color, int16_t red, int16_t green, int16_t blue);
// Loads the 16 palette registers from the record; entry 0 not -1 makes the background 0.
void SetAllPalette(const PaletteType& palette);
