#include "pc/files/host_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the UTF-8 text that the DOS string `dos` shows on the screen.
std::string ShownText(const pc::HostNames& names, const std::string& dos) {
  std::string shown;
  for (unsigned char ch : dos) shown += names.DisplayText(ch);
  return shown;
}

// Each host name: its DOS form has one code per character it shows, the file
// layer gets its exact bytes back (also with ".PCX" appended), and the screen
// shows it as the user typed it.
TEST(HostNamesTest, NamesKeepTheirBytesAndShowAsTyped) {
  struct Case {
    std::string host;
    size_t length;      // characters of the DOS form
    std::string shown;  // what the screen shows
  } cases[] = {
      {"pic.pcx", 7, "pic.pcx"},
      {"m\xC3\xA4p \xC3\x89t\xC3\xA9.pcx", 11, "mäp Été.pcx"},  // all in code page 437
      {"Привет.pcx", 10, "Привет.pcx"},
      {"pic€.pcx", 8, "pic€.pcx"},
      {"caf\xE9", 4, "caf\uFFFD"},
      {"bad\xFF\xFE.pcx", 9, "bad\uFFFD\uFFFD.pcx"},
      {"\xE2\x82", 2, "\uFFFD\uFFFD"},  // a character cut short: two bytes that are not UTF-8
      {"\xC0\xAF"
       "etc",
       5, "\uFFFD\uFFFDetc"},            // an overlong "/" is no "/"
      {"a\x1B[2J\x7F\t", 7, "a←[2J⌂○"},  // control characters show their PC glyphs
      {"\xC2\x9B"
       "1m",
       3, "\uFFFD1m"},        // and C1 controls show U+FFFD
      {"☺.pcx", 5, "☺.pcx"},  // a glyph of a control code is a stand-in too
      {"😀 日本.pcx", 8, "😀 日本.pcx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    pc::HostNames names;
    std::string dos = names.ToDos(c.host);
    EXPECT_EQ(dos.size(), c.length);
    EXPECT_EQ(dos.find_first_of(std::string("\0\n\r", 3)), std::string::npos);
    EXPECT_EQ(names.ToHost(dos), c.host);
    EXPECT_EQ(names.ToHost(dos + ".PCX"), c.host + ".PCX");
    EXPECT_EQ(ShownText(names, dos), c.shown);
    EXPECT_EQ(names.ToDos(c.host), dos) << "converting again gives the same string";
  }
}

// A name that is not the user's exact name must not reach another file.
TEST(HostNamesTest, NoOtherNameReachesTheArgumentsFile) {
  pc::HostNames names;
  std::string dos = names.ToDos("pic€.pcx");
  EXPECT_EQ(names.ToHost("pic?.pcx"), "pic?.pcx");  // typed with a real "?"
  EXPECT_EQ(names.ToHost(dos.substr(0, 4)), "") << "part of a stand-in's name names nothing";
  EXPECT_EQ(names.ToHost("x" + dos), "");
  EXPECT_EQ(names.ToHost("CAF\x90.CLP"), "CAF\xC3\x89.CLP");  // typed names reach the disk as UTF-8
  EXPECT_EQ(names.ToHost(std::string("A\0B", 3)), "");
  EXPECT_EQ(names.ToHost(""), "");
  // Two names whose stand-ins all show U+FFFD: each keeps its own bytes.
  std::string a = names.ToDos("a\xFF");
  std::string b = names.ToDos("a\xFE/b");
  EXPECT_EQ(names.ToHost(a + ".PCX"), "a\xFF.PCX");
  EXPECT_EQ(names.ToHost(b), "a\xFE/b");
}

// Past the 28th different character the stand-ins run out: those characters
// share the last one and show U+FFFD, and the name still opens exactly.
TEST(HostNamesTest, ManyDifferentCharactersStillOpenExactly) {
  std::string host;
  for (char32_t c = U'一'; c < U'一' + 40; ++c) {
    host += static_cast<char>(0xE0 | (c >> 12));
    host += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    host += static_cast<char>(0x80 | (c & 0x3F));
  }
  pc::HostNames names;
  std::string dos = names.ToDos(host);
  ASSERT_EQ(dos.size(), 40u);
  EXPECT_EQ(names.ToHost(dos + ".PCX"), host + ".PCX");
  std::string shown = ShownText(names, dos);
  EXPECT_EQ(shown.substr(0, 28 * 3), host.substr(0, 28 * 3));
  std::string unshown;
  for (int i = 0; i < 12; ++i) unshown += "\uFFFD";
  EXPECT_EQ(shown.substr(28 * 3), unshown);
}

// Codes that stand for nothing this run show their code page 437 glyphs.
TEST(HostNamesTest, OtherCodesShowTheirGlyphs) {
  pc::HostNames names;
  names.ToDos("Привет");
  EXPECT_EQ(names.DisplayText('A'), "A");
  EXPECT_EQ(names.DisplayText(0x82), "é");
  EXPECT_EQ(names.DisplayText(0x1E), "▲");
  EXPECT_EQ(names.DisplayText(0x1F), "▼");
}

}  // namespace
