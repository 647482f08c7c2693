/*
 * Checks Parse against a small option table. The tests cover every spelling of a value, flags, the
 * end marker "--", and operands such as "-" and "". They also check that the last value given
 * wins, that help and version are noticed anywhere before "--", and which usage errors are
 * reported. Each case starts from a fresh Parsed.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

// Two options with a letter and a value, a flag with no letter, and a long-only option that takes
// a value.
const std::vector<Option> kOptions = {
    {'o', "output", true}, {'s', "scale", true}, {0, "machine", false}, {0, "palette", true}};

TEST(CliOptions, ReadsValuesEveryWayGetoptLongDoes) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> given;
    std::vector<std::string> operands;
  };
  // "--output=" attaches an empty value instead of taking the next word. The lone "-" is an
  // operand. After "--", every word is an operand, including a later "--" and a later "-o".
  const Case cases[] = {
      {{"a", "-oout"}, {{"output", "out"}}, {"a"}},
      {{"-o", "out", "a"}, {{"output", "out"}}, {"a"}},
      {{"--output=out", "a"}, {{"output", "out"}}, {"a"}},
      {{"--output", "out", "a"}, {{"output", "out"}}, {"a"}},
      {{"--output=", "a"}, {{"output", ""}}, {"a"}},
      {{"-s3", "--machine", "-"}, {{"scale", "3"}, {"machine", ""}}, {"-"}},
      {{"-o", "-", "--palette", "standard"}, {{"output", "-"}, {"palette", "standard"}}, {}},
      {{"--", "-o", "--machine", "--"}, {}, {"-o", "--machine", "--"}},
      {{"a", "--", "-s3"}, {}, {"a", "-s3"}},
      {{"", "b"}, {}, {"", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    Parsed p;
    EXPECT_EQ(Parse(c.words, kOptions, &p), "");
    EXPECT_EQ(p.given, c.given);
    EXPECT_EQ(p.operands, c.operands);
    EXPECT_FALSE(p.help);
  }
}

TEST(CliOptions, TheLastValueCountsAndFlagsAreSeen) {
  Parsed p;
  // "-s2" then "--scale=5" must yield "5". A missing option returns the fallback passed to Value.
  ASSERT_EQ(Parse({"-s2", "--scale=5", "--machine"}, kOptions, &p), "");
  EXPECT_EQ(p.Value("scale"), "5");
  EXPECT_TRUE(p.Has("machine"));
  EXPECT_FALSE(p.Has("output"));
  EXPECT_EQ(p.Value("output", "-"), "-");
}

TEST(CliOptions, HelpAndVersionAreKnownAnywhere) {
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"--help"}, {"a", "-h"}, {"-s2", "b", "--help"}}) {
    Parsed p;
    EXPECT_EQ(Parse(words, kOptions, &p), "") << testing::PrintToString(words);
    EXPECT_TRUE(p.help) << testing::PrintToString(words);
  }
  Parsed help;
  EXPECT_EQ(Parse({"a", "--help"}, kOptions, &help), "");
  EXPECT_TRUE(help.help);
  Parsed version;
  EXPECT_EQ(Parse({"--version"}, kOptions, &version), "");
  EXPECT_TRUE(version.version);
  Parsed after_end;
  // Once "--" is seen, "--help" is only an operand and sets no help.
  EXPECT_EQ(Parse({"--", "--help"}, kOptions, &after_end), "");
  EXPECT_FALSE(after_end.help);
  EXPECT_EQ(after_end.operands, std::vector<std::string>{"--help"});
}

TEST(CliOptions, RefusesWhatItCantRead) {
  // An unknown short option is reported with the whole word ("-x3"). A flag refuses an attached
  // value. A value option at the end of the words has nothing to take.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-q"}, "unknown option -q"},
      {{"--quiet"}, "unknown option --quiet"},
      {{"-x3"}, "unknown option -x3"},
      {{"--machine=yes"}, "--machine takes no value"},
      {{"a", "-o"}, "-o needs a value"},
      {{"--output"}, "--output needs a value"},
      {{"--helpful"}, "unknown option --helpful"},
  };
  for (const auto& [words, error] : cases) {
    Parsed p;
    EXPECT_EQ(Parse(words, kOptions, &p), error) << testing::PrintToString(words);
  }
}

}  // namespace
}  // namespace cli
