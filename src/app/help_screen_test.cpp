/*
 * Runs ShowHelp on an emulated machine for each fixture test and checks the final text memory cell
 * by cell: logo frame, drips, centred title and text rows with their colours, plus the cursor and
 * exit code. A separate test walks the packed data itself, skipping operand bytes, and counts its
 * line ends.
 */
#include "app/help_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/video/text_memory.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

// Text attributes: low nibble foreground, high nibble background; all four have a black
// background.
constexpr uint8_t kRed = 0x04, kGrey = 0x07, kLightRed = 0x0C, kWhite = 0x0F;
constexpr uint8_t kDrip = 0x4C;  // light red on red

// The full, upper-half and lower-half block characters of the PC code page.
bool IsBlock(uint8_t ch) { return ch == 0xDB || ch == 0xDF || ch == 0xDC; }

// The help page as ShowHelp leaves it, with the cursor and exit code.
class HelpScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exit_code_ = RunOnMachine(host_, [] { ShowHelp(); });
  }
  // Character and attribute at 1-based row and column, as the content table counts.
  uint8_t Char(int row, int col) const {
    // CellOffset takes 0-based row and column; the character byte is followed by its attribute
    // byte.
    return host_.end().text[pc::TextMemory::CellOffset(row - 1, col - 1)];
  }
  uint8_t Attr(int row, int col) const {
    return host_.end().text[pc::TextMemory::CellOffset(row - 1, col - 1) + 1];
  }
  // A cell that shows nothing: a blank on black.
  bool Empty(int row, int col) const {
    // Only the background nibble is checked, so a blank in any foreground colour still counts as
    // empty.
    return Char(row, col) == ' ' && (Attr(row, col) & 0xF0) == 0;
  }

  ScriptedHost host_;
  int exit_code_ = -1;
};

TEST(HelpScreenData, PackedSmallWithTwentyFiveLineEnds) {
  ASSERT_GT(HelpScreenLength, 0);
  EXPECT_LT(HelpScreenLength, 1000);
  // Code 24 ends a line; the data must end on one.
  EXPECT_EQ(HelpScreen[HelpScreenLength - 1], 24);
  int line_ends = 0;
  for (int i = 0; i < HelpScreenLength; ++i) {
    uint8_t b = HelpScreen[i];
    // Codes 27 to 31 must never appear as command bytes.
    EXPECT_FALSE(b >= 27 && b <= 31) << "code " << int(b) << " at " << i;
    if (b == 24) ++line_ends;
    // Code 25 carries one operand byte and 26 two; skipping them keeps operands from being counted
    // as codes or line ends.
    if (b == 25) i += 1;
    if (b == 26) i += 2;
    EXPECT_LT(i, HelpScreenLength) << "operand past the end";
  }
  EXPECT_EQ(line_ends, 25);
}

TEST_F(HelpScreenTest, EndsWithCursorOnRow24) {
  EXPECT_EQ(exit_code_, 0);
  // 0-based column 0 and row 23, where GotoXY(1, 24) puts the 1-based cursor; no cell may have the
  // blink bit 0x80 set.
  EXPECT_EQ(host_.end().cursor_col, 0);
  EXPECT_EQ(host_.end().cursor_row, 23);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(Attr(row, col) & 0x80, 0) << row << "," << col;
}

TEST_F(HelpScreenTest, TextRows) {
  struct Line {
    int row, col;
    uint8_t attr;
    const char* text;
  };
  const Line lines[] = {
      {16, 3, kRed, "Why do I have to use Talvex?"},
      {17, 4, kGrey,
       "You have to use Talvex, because it turns your clipart images into very small"},
      {18, 4, kGrey, "files, and simply because nothing else would work!"},
      {20, 3, kRed, "What should I do?"},
      {21, 4, kGrey, "First you have to create your image as a PCX file format (640x480x16)"},
      {22, 4, kGrey, "with background color 0, then you simply run Talvex and cut out your image,"},
      {23, 4, kGrey, "and then afterwards you write it in your article (e.g. ~CLIP.CLP,C,C~)."},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.row);
    std::string text = l.text;
    // For row 16, column 3 and 28 characters, end is 31, so columns 3–30 hold text and every other
    // column must be empty.
    int end = l.col + static_cast<int>(text.size());  // first column after the text
    for (int col = 1; col <= 80; ++col) {
      if (col < l.col || col >= end) {
        EXPECT_TRUE(Empty(l.row, col)) << "column " << col;
      } else {
        EXPECT_EQ(Char(l.row, col), static_cast<uint8_t>(text[col - l.col])) << "column " << col;
        // Spaces inside the text may carry any attribute; only their character is checked.
        if (text[col - l.col] != ' ') {
          EXPECT_EQ(Attr(l.row, col), l.attr) << "column " << col;
        }
      }
    }
  }
}

TEST_F(HelpScreenTest, EmptyRows) {
  for (int row : {15, 19, 24, 25})
    for (int col = 1; col <= 80; ++col) EXPECT_TRUE(Empty(row, col)) << row << "," << col;
}

TEST_F(HelpScreenTest, TitleCentredOnColumn40) {
  struct Cell {
    uint8_t ch, attr;
  };
  std::vector<Cell> want = {{0xFA, kRed},      {' ', 0},          {0xFA, kRed}, {0x1D, kRed},
                            {0x1D, kLightRed}, {0x11, kLightRed}, {' ', 0}};
  for (char c : std::string("Help for ")) want.push_back({static_cast<uint8_t>(c), kRed});
  for (char c : std::string("Talvex ")) want.push_back({static_cast<uint8_t>(c), kWhite});
  for (Cell c : std::vector<Cell>{{0x10, kLightRed},
                                  {0x1D, kLightRed},
                                  {0x1D, kRed},
                                  {0xFA, kRed},
                                  {' ', 0},
                                  {0xFA, kRed}})
    want.push_back(c);
  // The title has 7 + 9 + 7 + 6 = 29 cells; 40 − 29 / 2 = 26, so it fills columns 26–54 with its
  // middle cell on column 40.
  int first = 40 - static_cast<int>(want.size()) / 2;
  for (int col = 1; col <= 80; ++col) {
    int i = col - first;
    if (i < 0 || i >= static_cast<int>(want.size())) {
      EXPECT_TRUE(Empty(14, col)) << "column " << col;
      continue;
    }
    EXPECT_EQ(Char(14, col), want[i].ch) << "column " << col;
    if (want[i].ch != ' ') {
      EXPECT_EQ(Attr(14, col), want[i].attr) << "column " << col;
    } else {
      // For a space in the title only a black background is required.
      EXPECT_EQ(Attr(14, col) & 0xF0, 0) << "column " << col;
    }
  }
}

TEST_F(HelpScreenTest, LogoInRedFrame) {
  for (int col = 1; col <= 80; ++col) {
    // Rows 1 and 9 are solid red blocks from column 5 to 76 and empty outside.
    bool frame = col >= 5 && col <= 76;
    for (int row : {1, 9}) {
      if (frame) {
        EXPECT_TRUE(IsBlock(Char(row, col))) << row << "," << col;
        EXPECT_EQ(Attr(row, col), kRed) << row << "," << col;
      } else {
        EXPECT_TRUE(Empty(row, col)) << row << "," << col;
      }
    }
  }
  for (int row = 2; row <= 8; ++row) {
    SCOPED_TRACE(row);
    int letter_cells = 0;
    for (int col = 1; col <= 80; ++col) {
      if (col < 5 || col > 76) {
        EXPECT_TRUE(Empty(row, col)) << col;
      } else if (col == 5 || col == 76) {
        EXPECT_EQ(Char(row, col), 0xDB) << col;
        EXPECT_EQ(Attr(row, col), kRed) << col;
      } else if (!Empty(row, col)) {
        EXPECT_TRUE(IsBlock(Char(row, col))) << col;
        EXPECT_EQ(Attr(row, col), kWhite) << col;
        ++letter_cells;
      }
    }
    // Rows 3–7 must carry more than 10 white letter cells; rows 2 and 8 are only checked for
    // blocks in white.
    if (row > 2 && row < 8) {
      EXPECT_GT(letter_cells, 10);
    }
  }
}

TEST_F(HelpScreenTest, DripsHangFromTheFrame) {
  int light = 0, lowest = 0;
  for (int row = 10; row <= 13; ++row) {
    for (int col = 1; col <= 80; ++col) {
      if (Empty(row, col)) continue;
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
      EXPECT_TRUE(col >= 5 && col <= 76);
      EXPECT_TRUE(IsBlock(Char(row, col)));
      EXPECT_TRUE(Attr(row, col) == kRed || Attr(row, col) == kDrip);
      // Every drip cell needs a non-empty cell directly above, so drips join up to the frame on
      // row 9.
      EXPECT_FALSE(Empty(row - 1, col)) << "hangs in the air";
      if (Attr(row, col) == kDrip) ++light;
      lowest = row;
    }
  }
  EXPECT_GE(light, 2);
  // At least two cells are light red on red, and the drips reach down to row 13.
  EXPECT_EQ(lowest, 13);
}

}  // namespace
