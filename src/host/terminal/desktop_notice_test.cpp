#include "host/terminal/desktop_notice.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

using host::ProcessStart;
using host::StreamKind;

// The words are shown only where nobody else would see or read them.
TEST(WordsWouldBeLost, OnlyWithoutATerminalOrAReader) {
  constexpr StreamKind kTty = StreamKind::kTerminal, kPipe = StreamKind::kPipe,
                       kFile = StreamKind::kFile, kNone = StreamKind::kNowhere;
  struct Case {
    const char* name;
    ProcessStart start;
    bool lost;
  } cases[] = {
      {"menu, session log on a socket or /dev/null", {false, kNone, kNone, false}, true},
      {"menu, the launcher named its desktop file", {false, kNone, kNone, true}, true},
      {"menu, session log in ~/.xsession-errors", {false, kFile, kFile, true}, true},
      {"a file without a desktop launcher (a script's log)", {false, kFile, kFile, false}, false},
      {"a file for one stream only", {false, kNone, kFile, false}, false},
      {"a pipe (a script or test reads it)", {false, kPipe, kNone, true}, false},
      {"standard error on a pipe", {false, kNone, kPipe, true}, false},
      {"a terminal stream", {false, kTty, kNone, true}, false},
      {"a controlling terminal, streams thrown away", {true, kNone, kNone, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host::WordsWouldBeLost(c.start), c.lost);
  }
}

class DesktopNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ =
        ::open(dir_.File("log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(out_, 0);
  }
  void TearDown() override { ::close(out_); }
  void Write(const std::string& text) {
    ASSERT_EQ(::write(out_, text.data(), text.size()), ssize_t(text.size()));
  }
  std::string Log() const { return testing_support::ReadFile(dir_.File("log")); }
  host::NoticeShow Shower() {
    return [this](std::string_view text) {
      shown_.emplace_back(text);
      return true;
    };
  }

  testing_support::TempDir dir_;
  int out_ = -1;
  std::vector<std::string> shown_;
};

// A run from the menu: its words are shown once it ends, and still reach the log.
TEST_F(DesktopNoticeTest, WordsOfARunAreShownAtItsEndAndKept) {
  for (int code : {0, 1}) {
    SCOPED_TRACE(code);
    shown_.clear();
    ASSERT_EQ(::ftruncate(out_, 0), 0);
    host::DesktopNotice notice(true, out_, Shower());
    Write("Error: /HOME/U/MY PICS/NOPE.PCX not found.\n");
    EXPECT_EQ(Log(), "") << "shown before the run ended";
    notice.RunEnded(code);
    EXPECT_EQ(shown_, std::vector<std::string>{"Error: /HOME/U/MY PICS/NOPE.PCX not found."});
    EXPECT_EQ(Log(), "Error: /HOME/U/MY PICS/NOPE.PCX not found.\n");
    Write("after\n");
    EXPECT_EQ(Log(), "Error: /HOME/U/MY PICS/NOPE.PCX not found.\nafter\n")
        << "output not given back";
  }
}

// Ctrl+C, a hang-up or a kill: the run's words go to the log, no window.
TEST_F(DesktopNoticeTest, AnInterruptedRunShowsNothing) {
  host::DesktopNotice notice(true, out_, Shower());
  Write("^C");
  notice.RunEnded(255);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(Log(), "^C");
}

// A run that wrote nothing (left with Esc) shows nothing; a line told during
// the run is shown at once.
TEST_F(DesktopNoticeTest, ALineToldIsShownAtOnceAndSilenceIsNot) {
  host::DesktopNotice notice(true, out_, Shower());
  notice.Tell("talvex: big.pcx is 8 bits in 1 plane, 800x600\n");
  EXPECT_EQ(shown_, std::vector<std::string>{"talvex: big.pcx is 8 bits in 1 plane, 800x600"});
  Write("\n");
  notice.RunEnded(0);
  EXPECT_EQ(shown_.size(), 1u);
}

// With a terminal or a reader, nothing is gathered and nothing shown.
TEST_F(DesktopNoticeTest, NotWantedChangesNothing) {
  host::DesktopNotice notice(false, out_, Shower());
  Write("Usage: TALVEX <filename>\n");
  EXPECT_EQ(Log(), "Usage: TALVEX <filename>\n");
  notice.Tell("talvex: a note\n");
  notice.RunEnded(0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(Log(), "Usage: TALVEX <filename>\n");
}

// A run that ends without RunEnded (an exception) still hands its words on.
TEST_F(DesktopNoticeTest, WordsAreHandedOnWhenTheNoticeGoes) {
  {
    host::DesktopNotice notice(true, out_, Shower());
    Write("early\n");
  }
  Write("later\n");
  EXPECT_EQ(Log(), "early\nlater\n");
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
