/*
 * Tests SgrFor's mapping and the exact bytes Terminal hands its output, for a terminal and for
 * plain output. The fixture's output appends every piece to `written`, so each test compares all
 * flushes joined in order.
 */
#include "host/terminal/terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/video/text_memory.h"

namespace {

// Example: 0x9E has foreground 14, giving 90 + kAnsiColour[6] = 93, and background (0x9E >> 4) & 7
// = 1, giving 44; bit 7 adds ";5".
TEST(SgrFor, MapsTextAttributeToTerminalColours) {
  struct Case {
    uint8_t attr;
    const char* sgr;
  } cases[] = {
      {0x07, "\x1b[0;37;40m"},    // light grey on black
      {0x1F, "\x1b[0;97;44m"},    // white on blue
      {0x06, "\x1b[0;33;40m"},    // brown
      {0x0C, "\x1b[0;91;40m"},    // light red
      {0x70, "\x1b[0;30;47m"},    // black on light grey
      {0x43, "\x1b[0;36;41m"},    // cyan on red
      {0x9E, "\x1b[0;93;44;5m"},  // blinking yellow on blue
  };
  for (const Case& c : cases) EXPECT_EQ(host::SgrFor(c.attr), c.sgr) << int(c.attr);
}

struct TerminalTest : ::testing::Test {
  std::string written;
  host::TextOut out = [this](std::string_view text) { written += text; };
};

TEST_F(TerminalTest, TtyClearsInAttributeAndMovesCursor) {
  host::Terminal t(out, true);
  t.Cleared(0x1F);
  t.CursorMoved(0, 23);
  t.Ending();
  // The reset comes first, then 0x1F's colours, the clear and home; row 23 becomes 1-based 24;
  // Ending resets again.
  EXPECT_EQ(written, "\x1b[0m\x1b[0;97;44m\x1b[2J\x1b[H\x1b[24;1H\x1b[0m");
}

TEST_F(TerminalTest, TtyWritesColourOnlyWhenItChanges) {
  host::Terminal t(out, true);
  t.Written("Hi\r\n", 0x07);
  // The attribute is unchanged, so no escape comes before these characters.
  t.Written("\x01\xB0\xC9", 0x07);
  t.Written("!", 0x0E);
  EXPECT_EQ(written,
            "\x1b[0;37;40mHi\r\n"
            "\xE2\x98\xBA\xE2\x96\x91\xE2\x95\x94"  // ☺░╔
            "\x1b[0;93;40m!");
}

TEST_F(TerminalTest, PlainWritesTextOnly) {
  host::Terminal t(out, false);
  t.Cleared(0x1F);
  // Plain output drops the clear, the cursor move, every attribute and the carriage return; only
  // text and newlines remain.
  t.Written("Error: PIC not found.\r\n", 0x07);
  t.CursorMoved(3, 4);
  t.Written("\x03\x82", 0x4E);
  t.Ending();
  EXPECT_EQ(written, "Error: PIC not found.\n\xE2\x99\xA5\xC3\xA9");  // ♥é
}

pc::TextMemory SmallScreen() {
  pc::TextMemory text;
  const char* row0 = "Help  ";
  for (int i = 0; row0[i]; ++i) text.Poke(pc::TextMemory::CellOffset(0, i), row0[i]);
  // This sets the byte after cell (0, 1)'s character, which the tty test shows as that cell's
  // colour 0x1F.
  text.Poke(pc::TextMemory::CellOffset(0, 1) + 1, 0x1F);
  text.Poke(pc::TextMemory::CellOffset(2, 0), 0xC9);
  text.Poke(pc::TextMemory::CellOffset(2, 1), 0x10);
  text.Poke(pc::TextMemory::CellOffset(2, 79), 0x7F);
  text.Poke(pc::TextMemory::CellOffset(3, 5), 0);  // NUL shows as a blank
  text.Poke(pc::TextMemory::CellOffset(3, 6), 'x');
  text.cursor_row = 23;
  text.cursor_col = 0;
  return text;
}

TEST_F(TerminalTest, PlainScreenIsTwentyFiveTrimmedLines) {
  host::Terminal t(out, false);
  t.ScreenShown(SmallScreen());
  // Row 2 keeps its 77 inner blanks because its last column holds a character. Row 3's NUL shows
  // as a blank before 'x'. Rows 4 to 24 add 21 empty lines, for 25 in all.
  std::string expected = "Help\n\n\xE2\x95\x94\xE2\x96\xBA";  // ╔►
  expected += std::string(77, ' ') + "\xE2\x8C\x82\n";        // ⌂ in the last column
  expected += "      x\n";
  for (int row = 4; row < 25; ++row) expected += "\n";
  EXPECT_EQ(written, expected);
}

TEST_F(TerminalTest, TtyScreenDrawsEveryCellInItsColoursThenPlacesCursor) {
  host::Terminal t(out, true);
  t.ScreenShown(SmallScreen());
  const std::string s = written;
  // rfind at position 0 checks a prefix: the colour switches to 0x1F for column 1 only and back
  // for column 2.
  EXPECT_EQ(s.rfind("\x1b[1;1H\x1b[0;37;40mH\x1b[0;97;44me\x1b[0;37;40mlp  ", 0), 0u) << s;
  EXPECT_NE(s.find("\x1b[3;1H\xE2\x95\x94\xE2\x96\xBA "), std::string::npos);
  EXPECT_NE(s.find("\x1b[25;1H" + std::string(80, ' ')), std::string::npos);
  // The cursor escape is the last thing written, 7 bytes for the 1-based row 24.
  EXPECT_EQ(s.substr(s.size() - 7), "\x1b[24;1H");
}

}  // namespace
