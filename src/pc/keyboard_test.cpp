#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/machine.h"
#include "support/scripted_host.h"

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

namespace {

TEST(KeyboardTest, ExtendedKeyIsZeroThenScanCode) {
  pc::Keyboard kb;
  kb.Push('x');
  kb.PushExtended(pc::kScanDel);
  ASSERT_EQ(kb.size(), 3u);
  ScriptedHost host;
  std::string got;
  RunOnMachine(host, [&] {
    while (!kb.empty()) got += static_cast<char>(kb.ReadKey());
  });
  EXPECT_EQ(got, std::string("x\0\x53", 3));
}

TEST(KeyboardTest, PushTextConvertsToCodePage437) {
  struct Case {
    const char* utf8;
    std::string cp437;
  } cases[] = {
      {"abc", "abc"},
      {"\xC3\xA9t\xC3\xA9", "\x82t\x82"},    // é
      {"\xC3\x84\xE2\x96\x91", "\x8E\xB0"},  // Ä, light shade
      {"a\xE2\x82\xAC"
       "b",
       "ab"},                      // the euro sign is not in the code page
      {"\xF0\x9F\x98\x80!", "!"},  // nor is an emoji
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    pc::Keyboard kb;
    kb.PushText(c.utf8);
    std::string got;
    ScriptedHost host;
    RunOnMachine(host, [&] {
      while (!kb.empty()) got += static_cast<char>(kb.ReadKey());
    });
    EXPECT_EQ(got, c.cp437);
  }
}

TEST(KeyboardTest, CtrlBreakAtReadKeyEndsWith255) {
  ScriptedHost host;
  host.Key('a').Break();
  int reads = 0;
  int code = RunOnMachine(host, [&] {
    pc::Pc().vga().SetMode(0x12);
    for (;;) {
      pc::Pc().keyboard().ReadKey();
      ++reads;
    }
  });
  EXPECT_EQ(code, 255);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(host.output(), "^C\r\n");
  EXPECT_EQ(host.end().mode, 0x12);  // the screen mode is left alone
}

TEST(KeyboardTest, KeyPressedTakesNothingOut) {
  ScriptedHost host;
  host.Key('z');
  RunOnMachine(host, [&] {
    pc::Keyboard& kb = pc::Pc().keyboard();
    EXPECT_TRUE(kb.KeyPressed());
    EXPECT_TRUE(kb.KeyPressed());
    EXPECT_EQ(kb.ReadKey(), 'z');
    EXPECT_FALSE(kb.KeyPressed());
  });
}

}  // namespace
