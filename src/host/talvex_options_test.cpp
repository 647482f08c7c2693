/*
 * Checks that only an exact `--help` or `--version` in first place is answered, with code 0 and
 * the expected opening text, and that the help names the window's aids and every exit code.
 */
#include "host/talvex_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(AnswerTalvexOption, AnswersOnlyTheTwoOptionsAsTheFirstArgument) {
  struct Case {
    std::vector<std::string> args;
    bool answered;
    std::string starts;
  } cases[] = {
      {{"--help"}, true, "Usage: talvex PICTURE"},
      {{"--version"}, true, "talvex 9.8.7\n"},
      {{"--help", "pic.pcx"}, true, "Usage: talvex PICTURE"},
      {{}, false, ""},
      {{"pic.pcx"}, false, ""},
      {{"./--help.pcx"}, false, ""},
      {{"--help.pcx"}, false, ""},
      {{"--HELP"}, false, ""},
      {{"-?"}, false, ""},
      {{"pic.pcx", "--version"}, false, ""},
  };
  for (const Case& c : cases) {
    // The cases share one loop, so each failure is labelled with its arguments.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::string out;
    const std::optional<int> code =
        host::AnswerTalvexOption(c.args, "9.8.7", [&](std::string_view text) { out += text; });
    EXPECT_EQ(code.has_value(), c.answered);
    // For unanswered cases value_or(0) passes trivially, so this only checks that answered cases
    // return 0.
    EXPECT_EQ(code.value_or(0), 0);
    EXPECT_EQ(out.substr(0, c.starts.size()), c.starts);
    // An unanswered case must not have written anything at all.
    EXPECT_TRUE(c.answered || out.empty()) << out;
  }
}

// The help names the window's aids and every exit code.
TEST(AnswerTalvexOption, HelpNamesTheAidsAndTheExitCodes) {
  std::string out;
  host::AnswerTalvexOption({"--help"}, "1.0", [&](std::string_view text) { out += text; });
  // The leading newline and two blanks make each code match a row of the exit-code table rather
  // than digits elsewhere, such as those in "640x480".
  for (const char* says : {"Ctrl+arrows", "mouse wheel", "Alt+Enter", "saved NAME, WxH, N bytes",
                           "replaced NAME", "\n  0 ", "\n  1 ", "\n  203 ", "\n  255 "})
    EXPECT_NE(out.find(says), std::string::npos) << says;
}

}  // namespace
