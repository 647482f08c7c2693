/*
 * Exercises DosFile against three kinds of file system: the real one inside a fresh temporary
 * working folder, a memory file system wrapped in one that fails on demand, and a run started by
 * RunProgram with a scripted host. The real-folder tests pin down how missing entries, non-regular
 * files, FIFOs, letter case and code page 437 names become DOS results. The failure tests check
 * that each injected errno reaches the program as an I/O result and that a failed create leaves
 * the old file untouched. The host tests cover Ctrl-Break during a blocked write and what file
 * listeners are told.
 */
#include "pc/files/dos_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "os/real_file_system.h"
#include "pc/files/memory_file_system.h"
#include "pc/machine.h"
#include "support/failing_file_system.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh empty working directory.
class DosFileTest : public testing::Test {
 protected:
  // Relative names in each test land in the temporary folder; TearDown restores the old folder
  // before dir_ is destroyed.
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override { fs::current_path(old_); }
  testing_support::TempDir dir_;
  fs::path old_;
  os::RealFileSystem files_;
  pc::HostNames names_;
  pc::FileLayer layer_{files_, names_};
};

TEST_F(DosFileTest, ResetReportsMissingFilesAndDirectories) {
  fs::create_directory("SUB");
  // The directory fails with EISDIR, which maps to access denied; the empty name never reaches the
  // file system, and a missing folder is still expected to report file not found.
  struct Case {
    const char* name;
    int result;
  } cases[] = {{"NONE.PCX", pc::kIoFileNotFound},
               {"SUB", pc::kIoAccessDenied},
               {"", pc::kIoFileNotFound},
               {"NODIR/X.PCX", pc::kIoFileNotFound}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pc::DosFile f;
    f.Assign(layer_, c.name);
    EXPECT_EQ(f.Reset(), c.result);
    EXPECT_FALSE(f.is_open());
    // A failed Reset must leave no reader, so FileSize answers -1.
    EXPECT_EQ(f.FileSize(), -1);
  }
}

TEST_F(DosFileTest, OnlyRegularFilesAreFoundAndNothingWaits) {
  // Each of these would make a plain open wait, or is no picture at all.
  ASSERT_EQ(mkfifo("FIFO.PCX", 0600), 0);
  // Binding a Unix socket leaves a socket entry named SOCK.PCX in the folder.
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", dir_.File("SOCK.PCX").c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // A symbolic link to the FIFO must be refused too, since what it points to is not a regular
  // file.
  fs::create_symlink("FIFO.PCX", "LINK.PCX");
  for (const char* name : {"FIFO.PCX", "SOCK.PCX", "LINK.PCX", "/dev/null"}) {
    SCOPED_TRACE(name);
    pc::DosFile f;
    f.Assign(layer_, name);
    EXPECT_EQ(f.Reset(), pc::kIoFileNotFound);
    EXPECT_FALSE(f.is_open());
  }
  // A FIFO without a reader can't take a clip now: refused, no wait.
  pc::DosFile f;
  f.Assign(layer_, "FIFO.PCX");
  // Create fails with ENXIO here, which FromErrno turns into a disk write error.
  EXPECT_EQ(f.Rewrite(), pc::kIoDiskWriteError);
  EXPECT_FALSE(f.is_open());
  close(sock);
}

// A host that presses Ctrl-Break at its `break_at`th poll (never when 0).
class BreakingHost : public pc::Host {
 public:
  explicit BreakingHost(int break_at) : break_at_(break_at) {}
  bool OpenGraphics(pc::Machine&) override { return false; }
  void CloseGraphics(pc::Machine&) override {}
  bool HasPointingDevice() override { return false; }
  void Poll(pc::Machine& machine) override {
    // polls counts every call, so a test can check that the wait really polled; with break_at_ 0
    // the count never matches, since it is at least 1 after the increment.
    if (++polls == break_at_) machine.keyboard().Break();
  }
  void TextCleared(uint8_t) override {}
  void TextWritten(std::string_view, uint8_t) override {}
  void CursorMoved(int, int) override {}
  void TextScreenShown(const pc::TextMemory&) override {}
  void ProgramEnding(int) override {}
  int polls = 0;

 private:
  int break_at_;
};

// A FIFO whose reader stops reading: the write waits, polling the host, and
// Ctrl-Break ends it as a write error. A reader that takes its time gets
// every byte.
TEST_F(DosFileTest, AWriteThatWaitsForItsReaderEndsOnCtrlBreak) {
  ASSERT_EQ(mkfifo("PIPE.CLP", 0600), 0);
  // More than a pipe holds, so when nobody reads, a flush meets EAGAIN and has to wait.
  constexpr int kBytes = 300000;  // several pipe buffers
  for (bool reading : {false, true}) {
    SCOPED_TRACE(reading ? "a slow reader" : "a reader that stops");
    // Opening the read end without blocking gives the FIFO a reader, so Rewrite succeeds instead
    // of failing with ENXIO.
    const int reader = open("PIPE.CLP", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    size_t got = 0;
    std::thread drain;
    if (reading)
      drain = std::thread([&] {
        std::vector<char> buf(4096);
        for (;;) {
          // Sleeping 200 microseconds before each read of at most 4096 bytes keeps the pipe full
          // often, so the writer waits and resumes many times.
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          ssize_t n = read(reader, buf.data(), buf.size());
          if (n > 0) got += static_cast<size_t>(n);
          // End of file before any byte has arrived is ignored, since the writer may not have
          // opened the FIFO yet.
          if (n == 0 && got > 0) break;  // the writer closed
        }
      });
    // The stopped reader breaks at the third poll; the slow reader is never broken.
    BreakingHost host(reading ? 0 : 3);
    int result = -1;
    os::RealFileSystem files;
    // The program body uses the machine's own file layer, whose waits poll this host.
    pc::RunProgram(
        host, {},
        [&] {
          pc::DosFile f;
          f.Assign(pc::Pc().files(), "PIPE.CLP");
          ASSERT_EQ(f.Rewrite(), pc::kIoOk);
          for (int i = 0; i < kBytes; ++i) f.WriteByte(static_cast<uint8_t>(i));
          result = f.Close();
        },
        files);
    if (drain.joinable()) drain.join();
    close(reader);
    if (reading) {
      EXPECT_EQ(result, pc::kIoOk);
      EXPECT_EQ(got, static_cast<size_t>(kBytes));
    } else {
      EXPECT_EQ(result, pc::kIoDiskWriteError);
      // At least three polls show the write waited rather than failing at once.
      EXPECT_GE(host.polls, 3);
    }
  }
}

TEST_F(DosFileTest, WriteThenReadBack) {
  pc::DosFile f;
  f.Assign(layer_, "CLIP.CLP");
  ASSERT_EQ(f.Rewrite(), pc::kIoOk);
  std::vector<uint8_t> data;
  // 20000 bytes flush at 8192 and 16384 during the writes, and the last 3616 on Close.
  for (int i = 0; i < 20000; ++i) data.push_back(static_cast<uint8_t>(i * 7));
  for (uint8_t b : data) ASSERT_EQ(f.WriteByte(b), pc::kIoOk);
  EXPECT_EQ(f.Close(), pc::kIoOk);

  ASSERT_EQ(f.Reset(), pc::kIoOk);
  EXPECT_EQ(f.FileSize(), 20000);
  std::vector<uint8_t> back(data.size() + 10);
  uint16_t got = 0;
  // Asking for more than the file holds stops at end of file and still reports kIoOk.
  EXPECT_EQ(f.BlockRead(back.data(), 20010, &got), pc::kIoOk);
  EXPECT_EQ(got, 20000);
  back.resize(got);
  EXPECT_EQ(back, data);
  EXPECT_EQ(f.BlockRead(back.data(), 10, &got), pc::kIoOk);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(f.Close(), pc::kIoOk);
  EXPECT_EQ(f.Close(), pc::kIoFileNotOpen);

  // This run read it: never a target again. Another run's Rewrite empties it.
  EXPECT_EQ(f.Rewrite(), pc::kIoAccessDenied);
  os::RealFileSystem other_files;
  pc::FileLayer other(other_files, names_);
  f.Assign(other, "CLIP.CLP");
  ASSERT_EQ(f.Rewrite(), pc::kIoOk);
  EXPECT_EQ(f.Close(), pc::kIoOk);
  EXPECT_EQ(fs::file_size("CLIP.CLP"), 0u);
}

TEST_F(DosFileTest, WriteFailureIsReportedByClose) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  pc::DosFile f;
  // /dev/full is a device, written directly; the 10 bytes stay buffered until Close, so the error
  // comes from the flush inside Close.
  f.Assign(layer_, "/dev/full");
  ASSERT_EQ(f.Rewrite(), pc::kIoOk);
  for (int i = 0; i < 10; ++i) f.WriteByte('x');
  EXPECT_EQ(f.Close(), pc::kIoDiskWriteError);
  EXPECT_FALSE(f.is_open());
}

TEST_F(DosFileTest, CodePage437NamesReachTheDiskAsUtf8) {
  pc::DosFile f;
  f.Assign(layer_, "CAF\x90.CLP");  // É
  ASSERT_EQ(f.Rewrite(), pc::kIoOk);
  f.WriteByte(1);
  EXPECT_EQ(f.Close(), pc::kIoOk);
  // Reset and Erase then find the file by the same converted name.
  EXPECT_TRUE(fs::exists("CAF\xC3\x89.CLP"));
  EXPECT_EQ(f.Reset(), pc::kIoOk);
  f.Close();
  EXPECT_EQ(f.Erase(), pc::kIoOk);
  EXPECT_FALSE(fs::exists("CAF\xC3\x89.CLP"));
}

// An existing file is opened whatever the ASCII case of its name; a new file
// is created under its name exactly, next to one that differs in case.
TEST_F(DosFileTest, ExistingFilesAreFoundWhateverTheirCase) {
  {
    std::ofstream out("bars.pcx");
    out << "picture";
  }
  pc::DosFile f;
  // Reset finds bars.pcx although the case differs; Rewrite of BARS.PCX creates a separate file,
  // because a create uses the name exactly.
  f.Assign(layer_, "bars.PCX");
  ASSERT_EQ(f.Reset(), pc::kIoOk);
  EXPECT_EQ(f.FileSize(), 7);
  f.Close();
  f.Assign(layer_, "BARS.PCX");
  ASSERT_EQ(f.Rewrite(), pc::kIoOk);
  f.WriteByte(1);
  EXPECT_EQ(f.Close(), pc::kIoOk);
  EXPECT_EQ(fs::file_size("BARS.PCX"), 1u);
  EXPECT_EQ(fs::file_size("bars.pcx"), 7u);
}

TEST_F(DosFileTest, FExpandResolvesDotsAndKeepsCase) {
  std::string cwd = fs::current_path().string();
  std::string parent = fs::current_path().parent_path().string();
  struct Case {
    std::string name, full;
  } cases[] = {
      {"Pic.pcx", cwd + "/Pic.pcx"},
      {"./a/../Pic.PCX", cwd + "/Pic.PCX"},
      {"../x.pcx", parent + "/x.pcx"},
      {"/a/./b/../c", "/a/c"},
      {"/../../x", "/x"},
      {"caf\x82", cwd + "/caf\x82"},
  };
  // The last case shows that a byte above 7Fh comes back unchanged: code page 437 in, code page
  // 437 out.
  for (const auto& c : cases) EXPECT_EQ(pc::FExpand(layer_, c.name), c.full) << c.name;
}

}  // namespace

// The file system's failures reach the program as DOS results, and a created
// file that failed anywhere is never put in place.
TEST(DosFileFailureTest, FileSystemFailuresAreIoResultsAndLeaveTheOldFile) {
  // rewrite and close are the results expected from each call; afterwards the old content and the
  // single file in memory show that nothing was put in place and no side file remains.
  struct Case {
    const char* what;
    std::function<void(testing_support::FailingFileSystem&)> fail;
    int rewrite, close;
  } cases[] = {
      {"create refused", [](auto& f) { f.create_error = EACCES; }, pc::kIoAccessDenied,
       pc::kIoFileNotOpen},
      {"no folder", [](auto& f) { f.create_error = ENOTDIR; }, pc::kIoPathNotFound,
       pc::kIoFileNotOpen},
      {"disk full midway",
       [](auto& f) {
         // Set so that the writes meet ENOSPC partway through the 20000 bytes written below;
         // ENOSPC is outside FromErrno's table.
         f.write_error = ENOSPC;
         f.write_error_after = 9000;
       },
       pc::kIoOk, pc::kIoDiskWriteError},
      {"put in place fails", [](auto& f) { f.commit_error = EIO; }, pc::kIoOk,
       pc::kIoDiskWriteError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::MemoryFileSystem memory;
    memory.Put("OLD.CLP", {'o', 'l', 'd'});
    testing_support::FailingFileSystem files(memory);
    c.fail(files);
    pc::HostNames names;
    pc::FileLayer layer(files, names);
    pc::DosFile f;
    f.Assign(layer, "OLD.CLP");
    EXPECT_EQ(f.Rewrite(), c.rewrite);
    // When Rewrite failed, each WriteByte returns kIoFileNotOpen, and so does Close.
    for (int i = 0; i < 20000; ++i) f.WriteByte(1);
    EXPECT_EQ(f.Close(), c.close);
    EXPECT_EQ(*memory.Find("OLD.CLP"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(memory.Files(), std::vector<std::string>{"/OLD.CLP"});
  }
  pc::MemoryFileSystem memory;
  memory.Put("PIC.PCX", {1, 2, 3});
  testing_support::FailingFileSystem files(memory);
  files.read_error = EIO;
  pc::HostNames names;
  pc::FileLayer layer(files, names);
  pc::DosFile f;
  f.Assign(layer, "PIC.PCX");
  ASSERT_EQ(f.Reset(), pc::kIoOk);
  uint8_t buf[3];
  // got starts non-zero, so the check shows that BlockRead clears it even when the read fails.
  uint16_t got = 7;
  // EIO is outside FromErrno's table, so it reports as a disk write error.
  EXPECT_EQ(f.BlockRead(buf, 3, &got), pc::kIoDiskWriteError);
  EXPECT_EQ(got, 0);
}

// A host that watches the run's files from its start, as the window aids do:
// two listeners, as the window (saves) and the picture's note (reads) are.
class WatchingHost : public BreakingHost {
 public:
  WatchingHost() : BreakingHost(0) {}
  void RunStarting(pc::Machine& machine) override {
    // The first listener records opens and creates; the second has no opened callback and only
    // collects the paths of saves.
    machine.add_file_observer(
        {[this](const std::string& path) { events.push_back("opened " + path); },
         [this](const std::string& path, uint64_t bytes, bool replaced) {
           events.push_back("created " + path + " " + std::to_string(bytes) +
                            (replaced ? " replaced" : " new"));
         }});
    machine.add_file_observer(
        {{}, [this](const std::string& path, uint64_t, bool) { saves.push_back(path); }});
  }
  std::vector<std::string> events;
  std::vector<std::string> saves;
};

TEST(DosFileObserverTest, ListenersSeeWhatIsReadAndWhatIsPutInPlace) {
  pc::MemoryFileSystem memory;
  memory.Put("bars.pcx", {1, 2, 3});
  testing_support::FailingFileSystem files(memory);
  WatchingHost host;
  pc::RunProgram(
      host, {},
      [&] {
        pc::DosFile f;
        f.Assign(pc::Pc().files(), "BARS.PCX");  // found whatever its case
        ASSERT_EQ(f.Reset(), pc::kIoOk);
        f.Close();
        for (int i = 0; i < 3; ++i) {
          files.commit_error = i == 2 ? EIO : 0;  // the third save fails: no report
          f.Assign(pc::Pc().files(), "CUT.CLP");
          ASSERT_EQ(f.Rewrite(), pc::kIoOk);
          for (int b = 0; b <= i; ++b) f.WriteByte(7);
          f.Close();
        }
      },
      files);
  // The open reports the host path actually found; the first save is new, the second replaces it,
  // and the third, whose Commit failed, is reported to no one.
  EXPECT_EQ(host.events, (std::vector<std::string>{"opened bars.pcx", "created CUT.CLP 1 new",
                                                   "created CUT.CLP 2 replaced"}));
  EXPECT_EQ(host.saves, (std::vector<std::string>{"CUT.CLP", "CUT.CLP"}));
}
