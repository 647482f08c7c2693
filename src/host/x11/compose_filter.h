#pragma once

// Which lines of an X Compose file a window of the PC can use.

#include <string>
#include <string_view>

namespace host {

// Returns whether the Compose file line `line` is a sequence whose result is
// one character that code page 437 types (so the keyboard can hand it to the
// program); comments, includes and every other sequence are left out.
bool TypesACodePageCharacter(std::string_view line);

// Returns the lines of the Compose file `text` that TypesACodePageCharacter
// keeps, each ending in a newline.
std::string ShortComposeTable(std::string_view text);

}  // namespace host
