#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Returns the Unicode code point that code page 437 shows for byte `b`,
// including the graphic glyphs of 01h-1Fh and 7Fh (0 stays 0).
char32_t Cp437ToUnicode(uint8_t b);
// Returns the UTF-8 text for code page 437 bytes.
std::string Cp437ToUtf8(std::string_view cp437);
// Returns the code page 437 bytes for UTF-8 text; characters that the code page
// lacks, and malformed sequences, are dropped, or replaced by `replacement` when it is not 0.
std::string Utf8ToCp437(std::string_view utf8, char replacement = 0);

}  // namespace pc
