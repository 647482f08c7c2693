#include "pc/files/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

// The glyphs that a PC screen shows for the control codes 01h-1Fh and for
// 7Fh, written out as the characters themselves (00h has none).
const std::string kControlGlyphs[33] = {"",  "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                        "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                        "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼", "⌂"};

// Returns the UTF-8 text of printable code `b` according to the C library's own IBM437 table.
std::string LibcCp437(uint8_t b) {
  iconv_t cd = iconv_open("UTF-8", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "(no IBM437 converter)";
  char in[1] = {static_cast<char>(b)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  size_t inleft = 1, outleft = sizeof out;
  iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  return std::string(out, sizeof out - outleft);
}

// Every code: what it shows, and what the text it shows converts back to.
TEST(Cp437Test, AllCodesBothWays) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    uint8_t code = static_cast<uint8_t>(b);
    bool control = b < 0x20 || b == 0x7F;
    std::string shown = pc::Cp437ToUtf8(std::string(1, static_cast<char>(code)));
    if (b == 0) {
      EXPECT_EQ(pc::Cp437ToUnicode(0), U'\0');
      EXPECT_EQ(shown, std::string(1, '\0'));
    } else if (control) {
      EXPECT_EQ(shown, kControlGlyphs[b == 0x7F ? 32 : b]);
    } else {
      EXPECT_EQ(shown, LibcCp437(code));
    }
    // The glyph of a control code does not become that code: typed, it would act as a key.
    EXPECT_EQ(pc::Utf8ToCp437(shown, '?'), control ? "?" : std::string(1, static_cast<char>(code)));
    char32_t c = 0;
    EXPECT_EQ(pc::DecodeUtf8(shown, &c), shown.size());
    EXPECT_EQ(c, pc::Cp437ToUnicode(code));
    all += static_cast<char>(code);
  }
  std::string printable;
  for (char ch : all)
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) printable += ch;
  EXPECT_EQ(pc::Utf8ToCp437(pc::Cp437ToUtf8(all)), printable);
}

// Each byte that is not part of a well-formed character is one replacement, or nothing.
TEST(Cp437Test, MalformedBytesFollowTheReplacementRule) {
  struct Case {
    std::string utf8, replaced;
  } cases[] = {
      {"a\x80"
       "b",
       "a?b"},              // stray continuation byte
      {"\xBF\xBF", "??"},   // two of them
      {"caf\xE9", "caf?"},  // Latin-1 byte: a start cut short at the end
      {"\xE2\x82", "??"},   // three-byte start cut short at the end
      {"\xE2\x82"
       "x",
       "??x"},                            // ... and before an ASCII byte
      {"\xF0\x9F\x98", "???"},            // four-byte start cut short
      {"\xC3", "?"},                      // lone start byte at the end
      {"\xC0\xAF", "??"},                 // overlong "/"
      {"\xE0\x80\xAE", "???"},            // overlong "."
      {"\xED\xA0\x80", "???"},            // surrogate
      {"\xF4\x90\x80\x80", "????"},       // above 10FFFFh
      {"\xF8\x88\x80\x80\x80", "?????"},  // five-byte form
      {"\xFE\xFF", "??"},
      {"\xC3\xA9\xFF\xC3\xA9", "\x82?\x82"},
      {"€", "?"},  // well formed, but code page 437 lacks it
      {"😀x", "?x"},
      {"\x01\t\x7F", "???"},  // control codes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(pc::Utf8ToCp437(c.utf8, '?'), c.replaced);
    std::string dropped;
    for (char ch : c.replaced)
      if (ch != '?') dropped += ch;
    EXPECT_EQ(pc::Utf8ToCp437(c.utf8), dropped);
  }
}

}  // namespace
