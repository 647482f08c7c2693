#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Returns the Unicode code point that code page 437 shows for byte `b`,
// including the graphic glyphs of 01h-1Fh and 7Fh (0 stays 0).
char32_t Cp437ToUnicode(uint8_t b);
// Returns the UTF-8 text for code page 437 bytes.
std::string Cp437ToUtf8(std::string_view cp437);
// Returns the code page 437 code of `c`, or -1 when the code page lacks it. Only
// the printable codes 20h-7Eh and 80h-FFh are given: 00h-1Fh and 7Fh are control
// codes to the program (Tab, Enter, Esc, ...), whatever glyph they show.
int UnicodeToCp437(char32_t c);
// Returns the length of the well-formed UTF-8 character at the start of `utf8`
// (1 to 4) and stores it in *c; returns 0 when the first byte does not begin
// one: a stray continuation byte, a start cut short, an overlong form, a
// surrogate, a value above 10FFFFh, or an empty `utf8`.
size_t DecodeUtf8(std::string_view utf8, char32_t* c);
// Returns the code page 437 bytes for UTF-8 text. Each character that the code
// page lacks (see UnicodeToCp437), and each byte that is not part of a
// well-formed character, is dropped, or replaced by one `replacement` when it is not 0.
std::string Utf8ToCp437(std::string_view utf8, char replacement = 0);

}  // namespace pc
