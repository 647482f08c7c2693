/*
 * Checks the CRT calls, each case on a fresh scripted machine. RunOnMachine runs the body and
 * returns the exit code, and the host keeps the written output and the end-of-run screen. The
 * cases cover mode forcing, attribute masking, cursor counting from one, argument conversion to
 * code page 437, and keyboard access.
 */
#include "platform/crt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/registers.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

namespace {

TEST(CrtTest, InitCrtSetsTextModeOnlyWhenNeeded) {
  struct Case {
    uint8_t mode;
    uint8_t expected;
  } cases[] = {{0x03, 0x03}, {0x07, 0x07}, {0x01, 0x01}, {0x12, 0x03}, {0x13, 0x03}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ScriptedHost host;
    uint8_t mode = 0;
    RunOnMachine(host, [&] {
      pc::Pc().vga().SetMode(c.mode);
      InitCrt();
      mode = pc::Pc().vga().mode();
    });
    EXPECT_EQ(mode, c.expected);
  }
}

TEST(CrtTest, InitCrtTakesTheAttributeUnderTheCursorWithoutBlink) {
  ScriptedHost host;
  uint8_t attr = 0;
  RunOnMachine(host, [&] {
    pc::TextMemory& text = pc::Pc().text();
    text.cursor_col = 5;
    text.cursor_row = 2;
    // Offset +1 is the cell's attribute byte. 9Eh has blink on, background 1 and foreground Eh.
    text.Poke(pc::TextMemory::CellOffset(2, 5) + 1, 0x9E);
    InitCrt();
    attr = pc::Pc().console().attribute();
  });
  EXPECT_EQ(attr, 0x1E);
}

TEST(CrtTest, TextColorKeepsBackgroundAndDropsBlink) {
  struct Case {
    uint8_t attr, color, expected;
  } cases[] = {{0x1E, 7, 0x17}, {0x9E, 7, 0x17}, {0x70, 0x8F, 0x7F}, {0x07, 0x1C, 0x0C}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.attr) << " " << int(c.color));
    ScriptedHost host;
    uint8_t attr = 0;
    RunOnMachine(host, [&] {
      pc::Pc().console().set_attribute(c.attr);
      TextColor(c.color);
      attr = pc::Pc().console().attribute();
    });
    EXPECT_EQ(attr, c.expected);
  }
}

TEST(CrtTest, WriteLnEndsTheLineAndGotoXYCountsFromOne) {
  ScriptedHost host;
  RunOnMachine(host, [&] {
    TextColor(7);
    ClrScr();
    Write("ab");
    WriteLn("c");
    WriteLn();
    Write("d");
    // After "abc", two line ends put "d" on row 2, so the cursor sits at column 1, counted from 0.
    EXPECT_EQ(pc::Pc().text().cursor_row, 2);
    EXPECT_EQ(pc::Pc().text().cursor_col, 1);
    GotoXY(1, 24);
    Write("x");
    // GotoXY subtracts one, so (80, 25) lands on column 79, row 24.
    GotoXY(80, 25);
    EXPECT_EQ(pc::Pc().text().cursor_col, 79);
    EXPECT_EQ(pc::Pc().text().cursor_row, 24);
  });
  EXPECT_EQ(host.output(), "abc\r\n\r\ndx");
  EXPECT_EQ(host.end().text[pc::TextMemory::CellOffset(0, 2)], 'c');
  EXPECT_EQ(host.end().text[pc::TextMemory::CellOffset(2, 0)], 'd');
  EXPECT_EQ(host.end().text[pc::TextMemory::CellOffset(23, 0)], 'x');
}

TEST(CrtTest, ParamStr1IsTheFirstArgumentWhole) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {{{}, ""},
               {{"PIC.PCX"}, "PIC.PCX"},
               {{"my picture.pcx", "second"}, "my picture.pcx"},
               {{"caf\xC3\xA9.pcx"}, "caf\x82.pcx"}};
  for (const auto& c : cases) {
    ScriptedHost host;
    std::string got = "unset";
    RunOnMachine(
        host, [&] { got = ParamStr1(); }, c.args);
    EXPECT_EQ(got, c.expected);
  }
}

// The keyboard's own rules are its tests' (pc/keyboard_test.cpp); here only
// that both calls reach the run's keyboard.
TEST(CrtTest, KeyPressedAndReadKeyUseTheRunsKeyboard) {
  ScriptedHost host;
  // The script gives one plain key, one extended key, then idle time. The extended key reads as
  // two bytes: 0, then 75.
  host.Key('a').Extended(75).Idle(3);
  std::vector<int> keys;
  int code = RunOnMachine(host, [&] {
    // Busy-waits until the script delivers the first key.
    while (!KeyPressed()) {
    }
    while (KeyPressed()) keys.push_back(ReadKey());
    Halt(4);
  });
  EXPECT_EQ(code, 4);
  EXPECT_EQ(keys, (std::vector<int>{'a', 0, 75}));
}

}  // namespace
