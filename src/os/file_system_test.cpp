/*
 * Tests the file system seam on two implementations: a temporary host folder through
 * os::RealFileSystem, and an in-memory pc::MemoryFileSystem. Each parameterised case runs once on
 * each. Files gives every test one way to seed files and folders, read contents back and list
 * names, so the shared cases check only what both must agree on: a create appears whole or not at
 * all, refused creates change nothing, and reads and erases report errnos. RealFileSystemTest
 * covers what only host files have: links, modes and umask, FIFOs and devices, descriptors of
 * files written aside, and another user's permissions.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "os/real_file_system.h"
#include "os/whole_file.h"
#include "pc/files/memory_file_system.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// One file system under test with the means to set up and look at its files.
class Files {
 public:
  virtual ~Files() = default;
  virtual pc::FileSystem& system() = 0;
  // Returns the path that names `name` in the folder under test.
  virtual std::string Path(const std::string& name) = 0;
  virtual void Put(const std::string& name, const Bytes& bytes) = 0;
  virtual void AddDirectory(const std::string& name) = 0;
  // Returns the bytes of `name`, or "missing".
  virtual std::string Contents(const std::string& name) = 0;
  // Returns the names in the folder under test.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    EXPECT_EQ(system().List(Path("."), &names), 0);
    // RealFileSystem::List passes on every readdir entry, these two included; the sort gives a
    // fixed order to compare, as readdir promises none.
    std::erase_if(names, [](const std::string& n) { return n == "." || n == ".."; });
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Seeds and reads files with the standard library, not through the system under test, in a fresh
// TempDir per instance.
class RealFiles : public Files {
 public:
  pc::FileSystem& system() override { return files_; }
  std::string Path(const std::string& name) override { return dir_.File(name); }
  void Put(const std::string& name, const Bytes& bytes) override {
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void AddDirectory(const std::string& name) override { fs::create_directory(Path(name)); }
  std::string Contents(const std::string& name) override {
    // An absent file reads as the word "missing", which the cases compare against.
    return fs::exists(Path(name)) ? testing_support::ReadFile(Path(name)) : "missing";
  }

 private:
  testing_support::TempDir dir_;
  os::RealFileSystem files_;
};

// Every name lives under "/work", which the constructor makes before any Put or List reaches it.
class MemoryFiles : public Files {
 public:
  pc::FileSystem& system() override { return files_; }
  std::string Path(const std::string& name) override { return "/work/" + name; }
  MemoryFiles() { files_.AddDirectory("/work"); }
  void Put(const std::string& name, const Bytes& bytes) override { files_.Put(Path(name), bytes); }
  void AddDirectory(const std::string& name) override { files_.AddDirectory(Path(name)); }
  std::string Contents(const std::string& name) override {
    const Bytes* b = files_.Find(Path(name));
    return b ? std::string(b->begin(), b->end()) : "missing";
  }

 private:
  pc::MemoryFileSystem files_;
};

class FileSystemTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // true picks the in-memory system and false the host one, matching the suite names Memory and
    // Real.
    if (GetParam())
      files_ = std::make_unique<MemoryFiles>();
    else
      files_ = std::make_unique<RealFiles>();
  }
  Files& files() { return *files_; }
  pc::FileSystem& system() { return files_->system(); }

  // Creates `name` and writes `text` into it; returns the create's errno and
  // keeps the writer uncommitted in *writer.
  int Start(const std::string& name, const std::string& text,
            std::unique_ptr<pc::FileWriter>* writer) {
    if (int e = system().Create(files().Path(name), writer)) return e;
    size_t done = 0;
    // One Write call only, so a short write fails the check on done rather than being resumed.
    EXPECT_EQ((*writer)->Write(text.data(), text.size(), &done), 0);
    EXPECT_EQ(done, text.size());
    return 0;
  }

 private:
  std::unique_ptr<Files> files_;
};

// The rules of a create that every file system keeps.
TEST_P(FileSystemTest, ACreateIsWholeOrNothing) {
  files().Put("OLD.CLP", {'o', 'l', 'd'});
  files().AddDirectory("SUB");
  // Taken after seeding, so the last listing must be exactly these names plus NEW.CLP.
  const std::vector<std::string> before = files().Names();
  struct Case {
    const char* name;
    bool commit;
    std::string after;  // the target's contents afterwards
    bool replaces;
  } cases[] = {
      {"NEW.CLP", true, "new", false},        // a new name appears once complete
      {"NEW2.CLP", false, "missing", false},  // abandoned: nothing appears
      {"OLD.CLP", false, "old", true},        // abandoned: the old file stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<pc::FileWriter> w;
    ASSERT_EQ(Start(c.name, "new", &w), 0);
    EXPECT_EQ(w->replaces(), c.replaces);
    // The real writer fills a hidden ".NAME.talvex-XXXXXX" beside the target and renames it in
    // only on Commit, so until then the target keeps its old state.
    EXPECT_EQ(files().Contents(c.name), c.replaces ? "old" : "missing");  // nothing shows early
    if (c.commit) {
      EXPECT_EQ(w->Commit(false), 0);
    }
    // Destroying an uncommitted AsideWriter unlinks its aside file; after a commit its temp name
    // is cleared, so nothing is unlinked.
    w.reset();
    EXPECT_EQ(files().Contents(c.name), c.after);
  }
  std::vector<std::string> expected = before;
  expected.push_back("NEW.CLP");
  std::sort(expected.begin(), expected.end());
  // List does not hide dot-files, so a leftover ".NAME.talvex-" file would show up here.
  EXPECT_EQ(files().Names(), expected);  // no file written aside is left

  std::unique_ptr<pc::FileWriter> w;
  ASSERT_EQ(Start("OLD.CLP", "replaced", &w), 0);
  // A durable commit fsyncs the aside file before the rename on the real system.
  EXPECT_EQ(w->Commit(true), 0);
  EXPECT_EQ(files().Contents("OLD.CLP"), "replaced");
}

TEST_P(FileSystemTest, RefusedCreatesLeaveEverythingAsItWas) {
  files().Put("PIC.PCX", {'p', 'i', 'c'});
  files().AddDirectory("SUB");
  std::unique_ptr<pc::FileReader> reader;
  // Kept open through the loop: RealFileSystem notes each file read by device and inode, and
  // Create refuses a target with that identity with EACCES.
  ASSERT_EQ(system().OpenForReading(files().Path("PIC.PCX"), &reader), 0);
  const std::vector<std::string> before = files().Names();
  struct Case {
    std::string name;
    int error;
  } cases[] = {
      {"PIC.PCX", EACCES},         // the file being read
      {"./PIC.PCX", EACCES},       // ... however it is spelt
      {"SUB/../PIC.PCX", EACCES},  //
      {"SUB", EISDIR},             // a folder
      {"NODIR/X.CLP", ENOENT},     // a folder that is not there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<pc::FileWriter> w;
    EXPECT_EQ(system().Create(files().Path(c.name), &w), c.error);
    // A refused create must leave the writer pointer empty.
    EXPECT_FALSE(w);
  }
  EXPECT_EQ(files().Contents("PIC.PCX"), "pic");
  // An unchanged listing shows no aside file was made before the refusal.
  EXPECT_EQ(files().Names(), before);
}

TEST_P(FileSystemTest, ReadingAndErasing) {
  files().Put("A.PCX", {'a', 'b', 'c'});
  files().AddDirectory("SUB");
  std::unique_ptr<pc::FileReader> r;
  EXPECT_EQ(system().OpenForReading(files().Path("NONE"), &r), ENOENT);
  EXPECT_EQ(system().OpenForReading(files().Path("SUB"), &r), EISDIR);
  ASSERT_EQ(system().OpenForReading(files().Path("A.PCX"), &r), 0);
  EXPECT_EQ(r->Size(), 3u);
  char buf[8];
  size_t got = 0;
  EXPECT_EQ(r->Read(buf, sizeof buf, &got), 0);
  EXPECT_EQ(std::string(buf, got), "abc");
  EXPECT_EQ(r->Read(buf, sizeof buf, &got), 0);
  // At end of file Read succeeds with zero bytes, not an error.
  EXPECT_EQ(got, 0u);

  EXPECT_EQ(system().LookUp(files().Path("A.PCX")), 0);
  EXPECT_EQ(system().Erase(files().Path("A.PCX")), 0);
  EXPECT_EQ(system().LookUp(files().Path("A.PCX")), ENOENT);
  EXPECT_EQ(system().Erase(files().Path("A.PCX")), ENOENT);
  EXPECT_EQ(files().Names(), std::vector<std::string>{"SUB"});
}

TEST_P(FileSystemTest, WholeFileWrite) {
  Bytes bytes(100000);
  // i * 13 truncated to 8 bits, e.g. i = 20 gives 260, stored as 4, so neighbouring bytes differ
  // and a dropped or misplaced chunk changes the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13);
  ASSERT_EQ(os::WriteWholeFile(system(), files().Path("BIG.CLP"), bytes), 0);
  EXPECT_EQ(files().Contents("BIG.CLP"), std::string(bytes.begin(), bytes.end()));
}

INSTANTIATE_TEST_SUITE_P(RealAndMemory, FileSystemTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "Memory" : "Real";
                         });

// What only the host's files have: links, modes, devices, users.
class RealFileSystemTest : public testing::Test {
 protected:
  // Absolute names such as "/dev/null" are used as given; others go inside the temporary folder.
  std::string Path(const std::string& name) { return name[0] == '/' ? name : dir_.File(name); }
  void Put(const std::string& name, const std::string& text) { std::ofstream(Path(name)) << text; }
  // Writes `text` to `name` through the one writer; returns its errno.
  int Write(const std::string& name, const std::string& text) {
    return os::WriteWholeFile(files_, Path(name), Bytes(text.begin(), text.end()));
  }
  testing_support::TempDir dir_;
  os::RealFileSystem files_;
};

TEST_F(RealFileSystemTest, ALinkStaysALinkAndItsFileIsReplaced) {
  Put("real.clp", "old");
  fs::create_symlink("real.clp", Path("link.clp"));
  fs::create_symlink("absent.clp", Path("dangling.clp"));
  fs::create_symlink("loop2.clp", Path("loop1.clp"));
  fs::create_symlink("loop1.clp", Path("loop2.clp"));
  // FollowLinks resolves link.clp to real.clp and the aside file is renamed over that, so the link
  // survives.
  EXPECT_EQ(Write("link.clp", "new"), 0);
  EXPECT_TRUE(fs::is_symlink(Path("link.clp")));
  EXPECT_EQ(testing_support::ReadFile(Path("real.clp")), "new");
  // For a dangling link FollowLinks returns 0 with the path set to absent.clp, so the write
  // creates that name.
  EXPECT_EQ(Write("dangling.clp", "made"), 0);
  EXPECT_TRUE(fs::is_symlink(Path("dangling.clp")));
  EXPECT_EQ(testing_support::ReadFile(Path("absent.clp")), "made");
  // The two links point at each other, so FollowLinks gives up after 40 hops with ELOOP.
  EXPECT_EQ(Write("loop1.clp", "x"), ELOOP);
  EXPECT_TRUE(fs::is_symlink(Path("loop1.clp")));
}

TEST_F(RealFileSystemTest, TheModeIsKeptAndANewFileTakesTheUmask) {
  Put("m.clp", "old");
  ASSERT_EQ(chmod(Path("m.clp").c_str(), 0600), 0);
  EXPECT_EQ(Write("m.clp", "new"), 0);
  // For an existing file the mode is taken from its st_mode & 07777 and set on the aside file with
  // fchmod.
  EXPECT_EQ(fs::status(Path("m.clp")).permissions(), fs::perms(0600));
  const mode_t old = umask(027);
  EXPECT_EQ(Write("n.clp", "new"), 0);
  umask(old);
  // A new file gets 0666 & ~027 = 0640.
  EXPECT_EQ(fs::status(Path("n.clp")).permissions(), fs::perms(0640));
}

TEST_F(RealFileSystemTest, AFileBeingReadIsNeverATargetUnderAnyName) {
  Put("pic.pcx", "picture");
  fs::create_hard_link(Path("pic.pcx"), Path("hard.pcx"));
  fs::create_symlink("pic.pcx", Path("soft.pcx"));
  std::unique_ptr<pc::FileReader> r;
  // Opened through the symbolic link, yet the identity noted is device and inode, which the hard
  // link shares too.
  ASSERT_EQ(files_.OpenForReading(Path("soft.pcx"), &r), 0);
  Put("other.pcx", "other");
  for (const char* name : {"pic.pcx", "hard.pcx", "soft.pcx"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Write(name, "clip"), EACCES);
    EXPECT_TRUE(os::NameSameFile(Path("soft.pcx"), Path(name)));
    EXPECT_FALSE(os::NameSameFile(Path("other.pcx"), Path(name)));
  }
  // NameSameFile needs both stats to succeed, so an absent name never matches, not even itself.
  EXPECT_FALSE(os::NameSameFile(Path("absent.pcx"), Path("absent.pcx")));
  EXPECT_EQ(testing_support::ReadFile(Path("pic.pcx")), "picture");
}

TEST_F(RealFileSystemTest, DevicesAndFifosAreWrittenDirectly) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  std::unique_ptr<pc::FileWriter> w;
  // A write-only, non-blocking open of a FIFO with no reader fails with ENXIO instead of waiting.
  EXPECT_EQ(files_.Create(Path("fifo"), &w), ENXIO);  // no reader: refused, no wait
  EXPECT_EQ(Write("/dev/null", "x"), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // /dev/full may be missing or unwritable here, so its check is optional.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(Write("/dev/full", "x"), ENOSPC);
  }
  // A pipe through /proc's links, as /dev/stdout reaches one: written, not replaced.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // stat follows the /proc link to a FIFO, so Create takes the direct path and opens the pipe by
  // this very name.
  EXPECT_EQ(Write("/proc/self/fd/" + std::to_string(ends[1]), "piped"), 0);
  close(ends[1]);
  char got[16] = {};
  EXPECT_EQ(read(ends[0], got, sizeof got), 5);
  EXPECT_EQ(std::string(got), "piped");
  close(ends[0]);
  std::unique_ptr<pc::FileReader> r;
  // OpenForReading refuses anything but a regular file with ENOENT without opening it, so the FIFO
  // is never waited on.
  EXPECT_EQ(files_.OpenForReading("/dev/null", &r), ENOENT);
  EXPECT_EQ(files_.OpenForReading(Path("fifo"), &r), ENOENT);
}

TEST_F(RealFileSystemTest, AnyLegalNameCanBeWrittenAside) {
  // Create cuts the base to NAME_MAX - 15 characters, and "." plus ".talvex-XXXXXX" add 15 back.
  // With NAME_MAX 255, that is a 240-character base in a 255-character entry.
  const std::string name(NAME_MAX, 'n');
  EXPECT_EQ(Write(name, "x"), 0);
  EXPECT_EQ(testing_support::ReadFile(Path(name)), "x");
  EXPECT_EQ(Write(name, "y"), 0);
  EXPECT_EQ(testing_support::ReadFile(Path(name)), "y");
}

// Returns whether a descriptor of this process names a file written aside,
// and in *cloexec whether every such one closes on exec.
bool HasAsideDescriptor(bool* cloexec) {
  bool found = false;
  *cloexec = true;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    fs::path to = fs::read_symlink(e.path(), ec);
    // read_symlink gives the path each descriptor refers to; ".talvex-" in its name marks an aside
    // file.
    if (ec || to.filename().string().find(".talvex-") == std::string::npos) continue;
    found = true;
    const int fd = std::stoi(e.path().filename().string());
    *cloexec = *cloexec && (fcntl(fd, F_GETFD) & FD_CLOEXEC);
  }
  return found;
}

TEST_F(RealFileSystemTest, AFileWrittenAsideClosesOnExecAndGoesOnASignal) {
  Put("old.clp", "old");
  std::unique_ptr<pc::FileWriter> w;
  // Create keeps the aside file open, and holds its path in a slot until commit or destruction.
  ASSERT_EQ(files_.Create(Path("old.clp"), &w), 0);
  bool cloexec = false;
  EXPECT_TRUE(HasAsideDescriptor(&cloexec));
  EXPECT_TRUE(cloexec);
  // The writer is still alive. Its destructor later finds the aside file already gone.
  os::RemoveFilesBeingWritten();  // what a signal's handler does
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"old.clp"});
  EXPECT_EQ(testing_support::ReadFile(Path("old.clp")), "old");
}

// Another user's rules. Root may write anything, so as root the checks run in
// a child process as nobody; its exit code is the count of failed checks.
TEST_F(RealFileSystemTest, WhatTheUserCannotWriteIsRefused) {
  // In a folder the user may write: only the file's own mode refuses.
  fs::create_directory(Path("own"));
  ASSERT_EQ(chmod(Path("own").c_str(), 0777), 0);
  Put("own/ro.clp", "theirs");
  ASSERT_EQ(chmod(Path("own/ro.clp").c_str(), 0444), 0);
  fs::create_directory(Path("locked"));
  Put("locked/w.clp", "kept");
  ASSERT_EQ(chmod(Path("locked/w.clp").c_str(), 0666), 0);
  // The file itself is writable, but no aside file can be made in a folder without write
  // permission, and Create never falls back to writing in place.
  ASSERT_EQ(chmod(Path("locked").c_str(), 0555), 0);
  // Lets another user traverse the temporary folder to reach both subfolders.
  ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
  auto checks = [&] {
    os::RealFileSystem files;
    auto write = [&](const std::string& name) {
      return os::WriteWholeFile(files, Path(name), Bytes{'x'});
    };
    // Each failed check adds 1, so the result ranges from 0 to 2.
    return (write("own/ro.clp") != EACCES) +
           (write("locked/w.clp") != EACCES);  // no room beside it: never written in place
  };
  if (geteuid() != 0) {
    EXPECT_EQ(checks(), 0);
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      // 100 tells a failure to switch user apart from any count of failed checks.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
      _exit(checks());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  chmod(Path("locked").c_str(), 0755);
  EXPECT_EQ(testing_support::ReadFile(Path("own/ro.clp")), "theirs");
  EXPECT_EQ(testing_support::ReadFile(Path("locked/w.clp")), "kept");
}

}  // namespace
