#pragma once

// Picture display: the picture file decoded onto the graphics screen in its own colours.

#include <string>

// Enters the graphics mode again, decodes `FileName` into video memory with
// the display off, loads the picture's palette and switches the display on.
// Does not return when the file can't be read: the message goes to the text
// screen and the program ends with code 0.
void ShowPicture(const std::string& FileName);
