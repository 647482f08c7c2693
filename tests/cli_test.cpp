// The real binary with its output piped: plain text, no terminal escapes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::BackgroundProcess;
using testing_support::RunProcess;

// Returns `text` split into lines at "\n".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the help page's rows as plain text: the source without its colour
// markup and comment lines, trailing blanks cut.
std::vector<std::string> HelpSourceRows() {
  std::ifstream in(std::string(TALVEX_SOURCE_DIR) + "/data/help_screen.txt");
  std::stringstream all;
  all << in.rdbuf();
  std::vector<std::string> rows;
  for (std::string line : Lines(all.str())) {
    if (!line.empty() && line[0] == '#') continue;
    line = std::regex_replace(line, std::regex("\\{[0-9A-Fa-f]{2}\\}"), "");
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  return rows;
}

TEST(Cli, NoArgumentPrintsUsage) {
  auto r = RunProcess({TALVEX_BINARY});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out,
            "Talvex V1.0 Written by the Talvex team. (TALVEX -? for help)\n"
            "\n"
            "Usage: TALVEX <filename>\n");
  EXPECT_EQ(r.err, "");
}

// --help and --version are answered before the program starts; a picture
// named like one is still the program's (here: not found).
TEST(Cli, HelpAndVersionAreAnsweredBeforeTheProgram) {
  auto help = RunProcess({TALVEX_BINARY, "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("Usage: talvex PICTURE", 0), 0u) << help.out;
  for (const char* says : {"Ctrl+arrows", "mouse wheel", "saved NAME", "255"})
    EXPECT_NE(help.out.find(says), std::string::npos) << says;
  auto version = RunProcess({TALVEX_BINARY, "--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "talvex " TALVEX_VERSION "\n");
  testing_support::TempDir dir;
  auto picture =
      RunProcess({"sh", "-c", "cd \"$0\" && exec \"$1\" ./--help.pcx", dir.path(), TALVEX_BINARY});
  EXPECT_EQ(picture.exit_code, 0);
  EXPECT_EQ(picture.out, "Error: ./--HELP.PCX not found.\n");
}

TEST(Cli, HelpPrintsTheWholePage) {
  auto r = RunProcess({TALVEX_BINARY, "-?", "ignored"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  std::vector<std::string> rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows, HelpSourceRows());
  EXPECT_EQ(rows[13],
            "                         \u00b7 \u00b7\u2194\u2194\u25c4 Help for Talvex "
            "\u25ba\u2194\u2194\u00b7 \u00b7");
  EXPECT_EQ(rows[15], "  Why do I have to use Talvex?");
  EXPECT_EQ(rows[22], "   and then afterwards you write it in your article (e.g. ~CLIP.CLP,C,C~).");
  EXPECT_EQ(rows[24], "");
}

TEST(Cli, MissingPictureIsReported) {
  struct Case {
    std::string arg, out;
  };
  const Case cases[] = {
      {"/nonexistent/dir/pic", "Error: /NONEXISTENT/DIR/PIC not found.\n"},
      {"/?", "Error: /? not found.\n"},
      {"/nonexistent/m\u00e4p.pcx", "Error: /NONEXISTENT/M\u00e4P.PCX not found.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    auto r = RunProcess({TALVEX_BINARY, c.arg});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, c.out);
  }
}

// A picture that is no regular file is not found at once: opening a FIFO
// would wait for a writer, and a pipe's reported size is no picture's.
TEST(Cli, PicturesThatAreNoRegularFilesAreNotFoundAtOnce) {
  using namespace std::chrono_literals;
  testing_support::TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo.pcx").c_str(), 0600), 0);
  struct Case {
    const char* shell;  // run with the binary as $0 in the test's folder
    const char* out;
  } cases[] = {
      {"exec \"$0\" /dev/null", "Error: /DEV/NULL not found.\n"},
      {"exec \"$0\" \"$PWD/fifo.pcx\"", "/FIFO.PCX not found.\n"},
      {"cat \"$0\" | exec \"$0\" /dev/stdin", "Error: /DEV/STDIN not found.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell);
    BackgroundProcess talvex(
        {"sh", "-c", std::string("cd \"$1\" && ") + c.shell, TALVEX_BINARY, dir.path()});
    EXPECT_EQ(talvex.Wait(60s), 0);
    const std::string out = talvex.StandardOutput();
    EXPECT_EQ(out.substr(0, 7), "Error: ");
    EXPECT_GE(out.size(), std::strlen(c.out));
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), std::strlen(c.out))), c.out) << out;
  }
}

}  // namespace
