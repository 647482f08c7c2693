#pragma once

// The text console and keyboard of the run-time, and program end.

#include <cstdint>
#include <string>

// Takes over the screen at program start (text mode, current attribute).
void InitCrt();
// Foreground colour; the background stays, blinking goes off.
void TextColor(uint8_t color);
// Clears the screen in the current attribute; cursor to the top left.
void ClrScr();
// Moves the cursor to column x, row y, counted from 1.
void GotoXY(uint8_t x, uint8_t y);
// Writes code page 437 text at the cursor.
void Write(const std::string& text);
// Writes text and a line end.
void WriteLn(const std::string& text = "");
// Returns whether a key waits in the buffer.
bool KeyPressed();
// Returns the next key byte (0 then the scan code for an extended key), waiting if needed.
uint8_t ReadKey();
// Returns the first command-line argument, empty when there is none.
std::string ParamStr1();
// Ends the program with `code`.
[[noreturn]] void Halt(int code);
