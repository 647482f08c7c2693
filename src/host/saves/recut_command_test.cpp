/*
 * Checks the shell quoting and the recut command line, the end-of-run list of SavedClips, and how
 * TakeRecordOption takes `--record FILE` off the arguments.
 */
#include "host/saves/recut_command.h"

#include <gtest/gtest.h>

#include "host/saves/record_option.h"
#include "host/saves/saved_clips.h"

namespace host {
namespace {

TEST(RecutCommand, QuotesWhatTheShellWouldSplitOrReadAsAnOption) {
  // Spaces, a quote, a leading dash, $ and * each force quotes; an empty word becomes '' so it
  // still counts as an argument.
  const std::pair<std::string, std::string> cases[] = {
      {"pic.pcx", "pic.pcx"},
      {"/home/me/Pictures/PHOTO.PCX", "/home/me/Pictures/PHOTO.PCX"},
      {"my photo.pcx", "'my photo.pcx'"},
      {"it's.pcx", "'it'\\''s.pcx'"},
      {"-g.pcx", "'-g.pcx'"},
      {"$HOME.clp", "'$HOME.clp'"},
      {"a*.clp", "'a*.clp'"},
      {"", "''"},
  };
  for (const auto& [word, quoted] : cases) EXPECT_EQ(ShellQuoted(word), quoted) << word;
  // The fields x = 10, y = 20, width = 51, height = 31 come out as 51x31+10+20.
  EXPECT_EQ(RecutCommand({"my photo.pcx", "CLIP.CLP", 10, 20, 51, 31}),
            "talvex-clip cut 'my photo.pcx' -g 51x31+10+20 -o CLIP.CLP");
}

TEST(RecutCommand, TheListAfterTheRunNamesEachSaveInTurn) {
  SavedClips none;
  EXPECT_EQ(none.Summary(), "");
  SavedClips saved;
  saved.Saved({"p.pcx", "a.clp", 0, 0, 640, 480});
  EXPECT_EQ(saved.Summary(),
            "talvex: 1 clip saved; to cut it again:\n"
            "  talvex-clip cut p.pcx -g 640x480+0+0 -o a.clp\n");
  // The same picture and clip saved twice gives two lines: nothing is merged.
  saved.Saved({"p.pcx", "a.clp", 1, 2, 3, 4});
  EXPECT_EQ(saved.Summary(),
            "talvex: 2 clips saved; to cut them again:\n"
            "  talvex-clip cut p.pcx -g 640x480+0+0 -o a.clp\n"
            "  talvex-clip cut p.pcx -g 3x4+1+2 -o a.clp\n");
}

TEST(RecutCommand, RecordTakesItsFileOffTheFrontOnly) {
  struct Case {
    std::vector<std::string> args, left;
    std::string file, error;
  };
  const Case cases[] = {
      {{"--record", "r.txt", "pic"}, {"pic"}, "r.txt", ""},
      {{"--record", "r.txt"}, {}, "r.txt", ""},
      {{"pic", "--record", "r.txt"}, {"pic", "--record", "r.txt"}, "", ""},
      {{"./--record"}, {"./--record"}, "", ""},
      {{"--record"}, {"--record"}, "", "--record needs a file"},
      {{"--record", ""}, {"--record", ""}, "", "--record needs a file"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    std::string file;
    EXPECT_EQ(TakeRecordOption(&args, &file), c.error) << testing::PrintToString(c.args);
    EXPECT_EQ(args, c.left) << testing::PrintToString(c.args);
    EXPECT_EQ(file, c.file) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace host
