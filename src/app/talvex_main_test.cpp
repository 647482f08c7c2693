/*
 * Runs the whole program through RunTalvex with scripted input. The tests check the printed text,
 * the text screen left behind, whether graphics opened and which file name was opened. Run presses
 * Esc, so a picture that is shown closes at once.
 */
#include "app/talvex_main.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/image_file.h"
#include "os/real_file_system.h"
#include "support/pcx_encoder.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunTalvex;
using testing_support::ScriptedHost;

const char kUsage[] =
    "Talvex V1.0 Written by the Talvex team. (TALVEX -? for help)\r\n"
    "\r\n"
    "Usage: TALVEX <filename>\r\n";

// Returns the text of 0-based row `row` of a finished run's text screen, trailing blanks cut.
std::string ScreenRow(const ScriptedHost& host, int row) {
  std::string line;
  // Text memory holds pairs of character and attribute bytes, 160 bytes per 80-column row, so only
  // the even offsets are characters.
  for (int col = 0; col < 80; ++col)
    line += static_cast<char>(host.end().text[row * 160 + col * 2]);
  // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an
  // empty string.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Runs each test in a fresh empty working directory.
class TalvexMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    // Working inside the temporary directory lets the tests' relative names land there; TearDown
    // restores the old directory.
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(old_cwd_.c_str()), 0); }

  // Writes a small valid picture under `name` in the working directory.
  static void MakePicture(const std::string& name) {
    testing_support::PcxColorTable palette{};
    std::vector<uint8_t> pixels(640 * 480, 1);
    ASSERT_TRUE(testing_support::WriteFileBytes(
        name, testing_support::EncodePcx(pixels, 640, 480, palette)));
  }

  // Runs the program with `args`, pressing Esc once the picture is up; returns the exit code.
  static int Run(ScriptedHost& host, const std::vector<std::string>& args) {
    host.Key(27);
    return RunTalvex(host, args);
  }

  std::string old_cwd_;
  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
};

TEST_F(TalvexMainTest, NoArgumentPrintsUsage) {
  // No argument and an empty argument both count as missing.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {""}}) {
    ScriptedHost host;
    EXPECT_EQ(RunTalvex(host, args), 0);
    EXPECT_EQ(host.output(), kUsage);
    EXPECT_EQ(host.clears(), 1);
    EXPECT_EQ(ScreenRow(host, 0), "Talvex V1.0 Written by the Talvex team. (TALVEX -? for help)");
    EXPECT_EQ(ScreenRow(host, 1), "");
    EXPECT_EQ(ScreenRow(host, 2), "Usage: TALVEX <filename>");
    EXPECT_EQ(host.end().text[1], 0x07);
    EXPECT_EQ(host.graphics_opened(), 0);
  }
}

TEST_F(TalvexMainTest, QuestionMarkShowsHelp) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-?"}, {"-?", "pic"}, {"-?", "-?"}}) {
    ScriptedHost host;
    EXPECT_EQ(RunTalvex(host, args), 0);
    EXPECT_EQ(host.output(), "");
    EXPECT_EQ(host.graphics_opened(), 0);
    EXPECT_EQ(host.end().cursor_col, 0);
    EXPECT_EQ(host.end().cursor_row, 23);
    EXPECT_NE(ScreenRow(host, 13).find("Help for"), std::string::npos);
  }
}

TEST_F(TalvexMainTest, NotFoundMessage) {
  struct Case {
    std::string arg, message;
  };
  // Only an exact "-?" shows help, so "-?x" and "/?" take the not-found path. The message prints
  // the argument without the added extension, upper-casing only a to z, and a 300-character name
  // is printed whole.
  const Case cases[] = {
      {"-?x", "Error: -?X not found.\r\n"},
      {"/?", "Error: /? not found.\r\n"},
      {"pic", "Error: PIC not found.\r\n"},
      {"Some.Pcx", "Error: SOME.PCX not found.\r\n"},
      {"dir\\m\xC3\xA4p_9", "Error: DIR\\M\x84P_9 not found.\r\n"},  // ä stays as it is
      {"my pic", "Error: MY PIC not found.\r\n"},
      {std::string(300, 'a'), "Error: " + std::string(300, 'A') + " not found.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    ScriptedHost host;
    EXPECT_EQ(RunTalvex(host, {c.arg}), 0);
    EXPECT_EQ(host.output(), c.message);
    EXPECT_EQ(host.clears(), 1);
    EXPECT_EQ(host.graphics_opened(), 0);
  }
}

// Which file a name opens: the right one shows the picture, the wrong one is not found.
TEST_F(TalvexMainTest, DefaultExtension) {
  struct Case {
    std::vector<std::string> args;
    std::string opened;  // the name that must be opened
    std::string decoy;   // a name that must not be
  };
  // Only the fourth character from the end is tested: "a.bc" has its dot third from the end and
  // gets .PCX, while "a.bcd" and ".abc" keep their names; only the first argument is used.
  const Case cases[] = {
      {{"pic"}, "pic.PCX", "pic"},
      {{"pic.pcx"}, "pic.pcx", "pic.pcx.PCX"},
      {{"pic.p"}, "pic.p.PCX", "pic.p"},
      {{"a.bc"}, "a.bc.PCX", "a.bc"},
      {{"a.bcd"}, "a.bcd", "a.bcd.PCX"},
      {{"ab"}, "ab.PCX", "ab"},
      {{".abc"}, ".abc", ".abc.PCX"},
      {{"..\\pic"}, "..\\pic.PCX", "..\\pic"},
      {{"dir.x\\pic"}, "dir.x\\pic.PCX", "dir.x\\pic"},
      {{"pic", "other"}, "pic.PCX", "other.PCX"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // Each case gets its own subdirectory, so pictures from earlier cases can't satisfy a later
    // one.
    std::string sub = dir_ + "/" + std::to_string(++n);
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    ASSERT_EQ(chdir(sub.c_str()), 0);
    // With only the decoy present, the run must fail with the not-found message and never open
    // graphics.
    MakePicture(c.decoy);
    {
      ScriptedHost host;
      EXPECT_EQ(Run(host, c.args), 0);
      EXPECT_EQ(host.output().rfind("Error: ", 0), 0u) << host.output();
      EXPECT_EQ(host.graphics_opened(), 0);
    }
    // Once the right name exists, the picture must show and FileName must equal that name.
    MakePicture(c.opened);
    {
      ScriptedHost host;
      EXPECT_EQ(Run(host, c.args), 0);
      EXPECT_EQ(host.output(), "");
      EXPECT_EQ(host.graphics_opened(), 1);
      EXPECT_EQ(FileName, c.opened);
    }
  }
}

TEST_F(TalvexMainTest, EscLeavesAnEmptyTextScreen) {
  MakePicture("PIC.PCX");
  ScriptedHost host;
  EXPECT_EQ(Run(host, {"PIC"}), 0);
  EXPECT_EQ(host.graphics_opened(), 1);
  EXPECT_FALSE(host.graphics_open());
  EXPECT_EQ(host.end().mode, 3);
  // After Esc the program closes graphics and sets text mode 3, which leaves every row blank.
  for (int row = 0; row < 25; ++row) EXPECT_EQ(ScreenRow(host, row), "") << row;
  EXPECT_EQ(host.output(), "");
}

TEST_F(TalvexMainTest, ReadOnlyPictureIsShown) {
  MakePicture("ro.pcx");
  // The existence check must succeed on a file without write permission.
  ASSERT_EQ(chmod("ro.pcx", 0444), 0);
  ScriptedHost host;
  EXPECT_EQ(Run(host, {"ro.pcx"}), 0);
  EXPECT_EQ(host.output(), "");
  EXPECT_EQ(host.graphics_opened(), 1);
}

TEST_F(TalvexMainTest, DirectoryIsNotFound) {
  // A directory that carries the defaulted name must not pass the existence check.
  ASSERT_EQ(mkdir("pics.PCX", 0755), 0);
  ScriptedHost host;
  EXPECT_EQ(RunTalvex(host, {"pics"}), 0);
  EXPECT_EQ(host.output(), "Error: PICS not found.\r\n");
}

// A run starts clean whatever the run before it left behind.
TEST_F(TalvexMainTest, RunStartsFromZeroedState) {
  os::RealFileSystem files;
  pc::HostNames names;
  pc::FileLayer layer(files, names);
  // Leaves the image file open for writing and FileName stale, as an interrupted run could.
  ImageFile.Assign(layer, "left_open.clp");
  ASSERT_EQ(ImageFile.Rewrite(), 0);
  FileName = "stale.PCX";
  ScriptedHost host;
  EXPECT_EQ(RunTalvex(host, {}), 0);
  EXPECT_EQ(host.output(), kUsage);
  EXPECT_FALSE(ImageFile.is_open());
  // InitTalvexMain releases the file without putting the unfinished clip in place, so it never
  // appears on disk.
  EXPECT_FALSE(std::filesystem::exists("left_open.clp"));  // never finished, never put in place
  EXPECT_EQ(FileName, "");
}

}  // namespace
