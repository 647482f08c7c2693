/*
 * Checks the Compose filter in two ways: single lines against the expected keep-or-drop answer,
 * and a small table against the kept lines in their order.
 */
#include "host/x11/compose_filter.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// Kept cases cover escaped quote and backslash results and leading blanks. Dropped cases cover
// characters outside code page 437, results of more than one character, an octal escape, comments,
// includes, and unquoted or unclosed results.
TEST(ComposeFilter, KeepsTheSequencesThatTypeACodePageCharacter) {
  struct Case {
    const char* line;
    bool kept;
  } cases[] = {
      {"<dead_acute> <e>\t\t\t: \"\xC3\xA9\"\teacute # LATIN SMALL LETTER E WITH ACUTE", true},
      {"<Multi_key> <n> <asciitilde>\t: \"\xC3\xB1\"\tntilde", true},
      {"<Multi_key> <plus> <plus>\t\t: \"#\"\tnumbersign", true},
      {"<Multi_key> <slash> <slash>\t\t: \"\\\\\"\tbackslash", true},
      {"<dead_diaeresis> <space>\t\t: \"\\\"\"\tquotedbl", true},
      {"  <dead_grave> <a> : \"\xC3\xA0\"", true},  // leading blanks, no keysym
      // Characters the code page lacks, more than one character, controls.
      {"<dead_acute> <c>\t\t\t: \"\xC4\x87\"\tcacute", false},
      {"<Multi_key> <backslash> <minus>\t: \"\xE2\x8D\x80\"\tU2340", false},
      {"<Multi_key> <parenleft> <1> <parenright> : \"\xE2\x91\xA0\"", false},
      {"<dead_stroke> <x> : \"ab\"", false},
      {"<Multi_key> <x> : \"\\033\"", false},
      // Not sequences, or without a result string.
      {"# <dead_acute> <e> : \"\xC3\xA9\"", false},
      {"include \"%L\"", false},
      {"<dead_acute> <e> : eacute", false},
      {"<dead_acute> <e> : \"\xC3\xA9", false},
      {"", false},
  };
  // Streaming the line into the failure message names the case that failed.
  for (const Case& c : cases) EXPECT_EQ(TypesACodePageCharacter(c.line), c.kept) << c.line;
}

TEST(ComposeFilter, TheShortTableIsTheKeptLinesInOrder) {
  const std::string table =
      "# UTF-8 (Unicode) compose sequences\n"
      "include \"%L\"\n"
      "<dead_acute> <e> : \"\xC3\xA9\" eacute\n"
      "<dead_acute> <c> : \"\xC4\x87\" cacute\n"
      "<dead_diaeresis> <u> : \"\xC3\xBC\" udiaeresis";  // no newline at the end
  // The last input line has no newline, yet every kept line comes out ending in one.
  EXPECT_EQ(ShortComposeTable(table),
            "<dead_acute> <e> : \"\xC3\xA9\" eacute\n"
            "<dead_diaeresis> <u> : \"\xC3\xBC\" udiaeresis\n");
}

}  // namespace
}  // namespace host
