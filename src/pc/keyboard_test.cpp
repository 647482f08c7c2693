#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pc/machine.h"
#include "pc/video/console_output.h"
#include "pc/video/text_memory.h"
#include "support/scripted_host.h"

using testing_support::RunOnBareMachine;
using testing_support::ScriptedHost;

namespace {

// A keyboard without a machine: its polls are counted and `on_poll` runs at each.
struct LoneKeyboard {
  ScriptedHost host;
  pc::TextMemory text;
  pc::ConsoleOutput console{text, host};
  int polls = 0;
  std::function<void()> on_poll = [] {};
  pc::Keyboard kb{[this] {
                    ++polls;
                    on_poll();
                  },
                  console};

  // Returns every byte that waits, in the order ReadKey delivers them.
  std::string ReadAll() {
    std::string got;
    while (!kb.empty()) got += static_cast<char>(kb.ReadKey());
    return got;
  }
};

TEST(KeyboardTest, ExtendedKeyIsZeroThenScanCode) {
  LoneKeyboard k;
  k.kb.Push('x');
  k.kb.PushExtended(pc::kScanDel);
  ASSERT_EQ(k.kb.size(), 3u);
  EXPECT_EQ(k.ReadAll(), std::string("x\0\x53", 3));
  EXPECT_EQ(k.polls, 0);  // keys that wait are read without asking the host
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
    LoneKeyboard k;
    k.kb.PushText(c.utf8);
    EXPECT_EQ(k.ReadAll(), c.cp437);
  }
}

TEST(KeyboardTest, CtrlBreakAtReadKeyEndsWith255) {
  ScriptedHost host;
  host.Key('a').Break();
  int reads = 0;
  int code = RunOnBareMachine(host, [&] {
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

TEST(KeyboardTest, KeyPressedPollsAndTakesNothingOut) {
  LoneKeyboard k;
  k.on_poll = [&] {
    if (k.polls == 1) k.kb.Push('z');
  };
  EXPECT_TRUE(k.kb.KeyPressed());
  EXPECT_TRUE(k.kb.KeyPressed());
  EXPECT_EQ(k.kb.ReadKey(), 'z');
  EXPECT_FALSE(k.kb.KeyPressed());
  EXPECT_EQ(k.polls, 3);
}

TEST(KeyboardTest, ReadKeyPollsUntilAKeyComes) {
  LoneKeyboard k;
  k.on_poll = [&] {
    if (k.polls == 4) k.kb.PushExtended(pc::kScanUp);
  };
  EXPECT_EQ(k.kb.ReadKey(), 0);
  EXPECT_EQ(k.polls, 4);
  EXPECT_EQ(k.kb.ReadKey(), pc::kScanUp);
  EXPECT_EQ(k.polls, 4);
}

}  // namespace
