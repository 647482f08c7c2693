/*
 * Checks the clip writer on an emulated machine in three ways: exact bytes for hand-drawn screens,
 * random rectangles decoded back and compared with the screen, and failures that must show the
 * write-error box and leave the file system as it was. Each case draws a picture and the XOR
 * selection frame, calls WriteClip and expects the framed screen, mouse counter, write mode and
 * colour back as they were. Failures come from unusable names, /dev/full, a tiny tmpfs, a
 * file-size limit and a child process killed in the middle of a save. The replacing cases also
 * check that an existing file's contents, its mode and a symbolic link to it survive.
 */
#include "app/clip_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "app/image_file.h"
#include "os/real_file_system.h"
#include "pc/files/dos_file.h"
#include "pc/machine.h"
#include "pc/video/planar_pixel.h"
#include "platform/graph.h"
#include "support/clip_decoder.h"
#include "support/failing_file_system.h"
#include "support/pcx_encoder.h"
#include "support/program_run.h"
#include "support/read_file.h"
#include "support/screen.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Clip;
using testing_support::DecodeClip;
using testing_support::ReadFileBytes;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;
namespace fs = std::filesystem;

using testing_support::Planes;
using testing_support::ScreenPlanes;
using testing_support::StartGraphics;

// Returns the colour of every pixel of the screen, row by row.
std::vector<uint8_t> ScreenPixels() {
  // Indexed y * 640 + x, the same row order as the clip's runs, so a decoded pixel at (x, y) is
  // found at (y1 + y) * 640 + x1 + x.
  std::vector<uint8_t> px(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      px[y * 640 + x] = static_cast<uint8_t>(pc::Pc().vga().Pixel(x, y));
  return px;
}

// Draws the selection frame as the selection loop leaves it: XOR, colour 15.
void DrawFrame(int x1, int y1, int x2, int y2) {
  SetColor(15);
  // XOR means a second identical Rectangle erases the frame exactly, which is how WriteClip takes
  // it off and puts it back.
  SetWriteMode(XORPut);
  Rectangle(x1, y1, x2, y2);
}

// Paints a checkerboard of colours a and b over the rectangle.
void Checker(int x1, int y1, int x2, int y2, int a, int b) {
  // Neighbours in a row always differ, so each pixel becomes its own pair, the largest possible
  // output; the colour is a where x + y is even.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) PutPixel(x, y, ((x + y) & 1) ? b : a);
}

// Returns whether the screen shows the grey body of the error box.
bool ErrorBoxShown(pc::Machine& m) { return m.vga().Pixel(200, 200) == 7; }

// Each test gets a fresh temporary directory for the files it writes.
class ClipWriterTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return temp_.File(name); }

  // Runs `body` in graphics mode on a fresh machine; returns the exit code.
  int Run(ScriptedHost& host, const std::function<void()>& body) {
    return RunOnMachine(host, [&] {
      StartGraphics();
      body();
    });
  }

  testing_support::TempDir temp_;
  // Members initialise in declaration order, so temp_ must stay above dir_ or dir_ would read an
  // unconstructed TempDir.
  const std::string dir_ = temp_.path();
};

// Width then height, each low byte first; 640 gives 0x80, 0x02.
std::vector<uint8_t> Header(int w, int h) {
  return {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8),
          static_cast<uint8_t>(h & 0xFF), static_cast<uint8_t>(h >> 8)};
}

// 640 * 480 = 307200 pixels; 1204 full runs of 255 cover 307020, which leaves one run of 180.
std::vector<uint8_t> FullScreenOneColour() {
  std::vector<uint8_t> v = Header(640, 480);
  for (int i = 0; i < 1204; ++i) v.insert(v.end(), {6, 255});
  v.insert(v.end(), {6, 180});
  return v;
}

// Within a row the colour flips at every pixel, and the last pixel of a row (x = 4) and the first
// of the next also differ in parity, so no run crosses a row end: 15 pairs of count 1. Checker(30,
// 40, …, 1, 14) starts at an even sum, so it matches this relative parity.
std::vector<uint8_t> Alternating5x3() {
  std::vector<uint8_t> v = Header(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) v.insert(v.end(), {static_cast<uint8_t>((x + y) & 1 ? 14 : 1), 1});
  return v;
}

TEST_F(ClipWriterTest, KnownScreensGiveExactBytes) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    int x1, y1, x2, y2;
    std::vector<uint8_t> bytes;
  };
  // First case: two pixels of 1, then one of 2 at the end of row 10 that continues through all
  // three of row 11, giving a run of 4.
  const Case cases[] = {
      {"3x2, second run crosses the row end",
       [] {
         PutPixel(10, 10, 1), PutPixel(11, 10, 1), PutPixel(12, 10, 2);
         for (int x = 10; x <= 12; ++x) PutPixel(x, 11, 2);
       },
       10,
       10,
       12,
       11,
       {0x03, 0x00, 0x02, 0x00, 0x01, 0x02, 0x02, 0x04}},
      {"640-pixel row of colour 0",
       [] {},
       0,
       200,
       639,
       200,
       {0x80, 0x02, 0x01, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x82}},
      {"1x1", [] { PutPixel(5, 7, 9); }, 5, 7, 5, 7, {1, 0, 1, 0, 9, 1}},
      {"1x1 in the bottom right corner",
       [] { PutPixel(639, 479, 12); },
       639,
       479,
       639,
       479,
       {1, 0, 1, 0, 12, 1}},
      {"full screen of one colour",
       [] {
         SetFillStyle(SolidFill, 6);
         Bar(0, 0, 639, 479);
       },
       0, 0, 639, 479, FullScreenOneColour()},
      {"each row ends in the next row's first colour",
       [] {
         // Runs continue across row ends: 1, then 2×2, then 3×3 (one at the end of row 50, two on
         // row 51), then 4×3 and 5×3.
         const int rows[3][4] = {{1, 2, 2, 3}, {3, 3, 4, 4}, {4, 5, 5, 5}};
         for (int y = 0; y < 3; ++y)
           for (int x = 0; x < 4; ++x) PutPixel(100 + x, 50 + y, rows[y][x]);
       },
       100,
       50,
       103,
       52,
       {4, 0, 3, 0, 1, 1, 2, 2, 3, 3, 4, 3, 5, 3}},
      {"alternating colours: one pair per pixel", [] { Checker(30, 40, 34, 42, 1, 14); }, 30, 40,
       34, 42, Alternating5x3()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("known.clp");
    ScriptedHost host;
    Run(host, [&] {
      c.draw();
      // The pointer stands inside the selection while it is written.
      pc::Pc().mouse().Post((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, 0);
      DrawFrame(c.x1, c.y1, c.x2, c.y2);
      const Planes framed = ScreenPlanes();
      const int counter = pc::Pc().mouse().counter();
      WriteClip(c.x1, c.y1, c.x2, c.y2, path);
      EXPECT_EQ(ScreenPlanes(), framed) << "the frame is back, nothing else changed";
      EXPECT_EQ(pc::Pc().mouse().counter(), counter);
      EXPECT_EQ(GetWriteMode(), XORPut);
      EXPECT_EQ(GetColor(), 15);
      EXPECT_FALSE(ImageFile.is_open());
    });
    // The file is read only after the machine run has ended and the writer has closed it.
    EXPECT_EQ(ReadFileBytes(path), c.bytes);
  }
}

// Returns an empty string when no two neighbouring pairs share a colour unless
// the first one is full (count 255).
std::string RunsAreMaximal(const std::vector<uint8_t>& bytes) {
  // Pairs start at offset 4 after the header, so i walks the colour byte of the second and later
  // pairs; bytes[i - 1] is the previous pair's count.
  for (size_t i = 6; i + 1 < bytes.size(); i += 2)
    if (bytes[i] == bytes[i - 2] && bytes[i - 1] != 255)
      return "pair at offset " + std::to_string(i) + " continues a short run";
  return {};
}

TEST_F(ClipWriterTest, RandomRectanglesDecodeToTheScreen) {
  // A fixed seed keeps any failing rectangle reproducible.
  std::mt19937 rng(20261212);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  struct Rect {
    int x1, y1, x2, y2;
  };
  // Edge shapes: the whole screen, the left column, the bottom row and the top-right pixel.
  std::vector<Rect> rects = {
      {0, 0, 639, 479}, {0, 0, 0, 479}, {0, 479, 639, 479}, {639, 0, 639, 0}};
  for (int i = 0; i < 40; ++i) {
    // x2 is drawn from x1 up to at most 400 further, clamped to 639, so every rectangle is sorted
    // and on screen; the y range works the same way with at most 300.
    int x1 = pick(0, 639), x2 = pick(x1, std::min(639, x1 + pick(0, 400)));
    int y1 = pick(0, 479), y2 = pick(y1, std::min(479, y1 + pick(0, 300)));
    rects.push_back({x1, y1, x2, y2});
  }
  ScriptedHost host;
  Run(host, [&] {
    // Rows of random segments, from single pixels to runs far longer than 255.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640;) {
        // One segment in four is 1–700 pixels long, forcing runs past 255 and past the row end
        // (clamped at 378); x advances in the inner loop, so the outer loop has no step.
        const int len = pick(0, 3) == 0 ? pick(1, 700) : pick(1, 4);
        const int colour = pick(0, 15);
        for (int end = std::min(640, x + len); x < end; ++x) PutPixel(x, y, colour);
      }
    const std::vector<uint8_t> picture = ScreenPixels();
    const Planes unframed = ScreenPlanes();
    for (const Rect& r : rects) {
      SCOPED_TRACE(::testing::Message() << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2);
      const std::string path = Path("random.clp");
      DrawFrame(r.x1, r.y1, r.x2, r.y2);
      WriteClip(r.x1, r.y1, r.x2, r.y2, path);
      // This Rectangle erases the frame; the screen must then equal the unframed picture, showing
      // WriteClip put back exactly the frame it took off.
      Rectangle(r.x1, r.y1, r.x2, r.y2);
      ASSERT_EQ(ScreenPlanes(), unframed);

      const std::vector<uint8_t> bytes = ReadFileBytes(path);
      Clip clip;
      // DecodeClip returns an empty string when the bytes decode cleanly.
      ASSERT_EQ(DecodeClip(bytes, &clip), "");
      EXPECT_EQ(RunsAreMaximal(bytes), "");
      ASSERT_EQ(clip.width, r.x2 - r.x1 + 1);
      ASSERT_EQ(clip.height, r.y2 - r.y1 + 1);
      int wrong = 0;
      for (int y = 0; y < clip.height; ++y)
        for (int x = 0; x < clip.width; ++x)
          wrong += clip.At(x, y) != picture[(r.y1 + y) * 640 + r.x1 + x];
      EXPECT_EQ(wrong, 0);
    }
  });
}

TEST_F(ClipWriterTest, ReplacesAnExistingFile) {
  const std::string path = Path("old.clp");
  std::ofstream(path) << std::string(5000, 'x');
  ScriptedHost host;
  Run(host, [&] {
    PutPixel(3, 4, 11);
    DrawFrame(3, 4, 3, 4);
    WriteClip(3, 4, 3, 4, path);
  });
  // The 5000-byte file becomes exactly 6 bytes, so the old contents are not left after the new
  // clip.
  EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{1, 0, 1, 0, 11, 1}));
}

// Draws a picture and a frame, writes the clip and answers the error box with
// Enter. Returns whether the box was shown; the screen must come back as it was.
bool WriteExpectingErrorBox(const std::string& name, int x1, int y1, int x2, int y2,
                            const std::function<void()>& draw) {
  bool box = false;
  Planes framed;
  ScriptedHost host;
  // This callback runs while the error box is up and reads framed by reference, which RunOnMachine
  // fills before WriteClip is called; then Enter is sent to close the box.
  host.Call([&](pc::Machine& m) {
        box = ErrorBoxShown(m);
        // The frame is back on the screen before the box shows.
        EXPECT_EQ(m.vga().Pixel(x1, y1), pc::PlanarPixel(framed, x1, y1));
        EXPECT_EQ(m.vga().Pixel(x2, y2), pc::PlanarPixel(framed, x2, y2));
      })
      .Key(13);
  host.set_grace_polls(1000);
  RunOnMachine(host, [&] {
    StartGraphics();
    draw();
    DrawFrame(x1, y1, x2, y2);
    framed = ScreenPlanes();
    WriteClip(x1, y1, x2, y2, name);
    EXPECT_EQ(ScreenPlanes(), framed);
    EXPECT_EQ(GetWriteMode(), XORPut);
    EXPECT_EQ(GetColor(), 15);
    // An empty keyboard queue shows the box consumed the scripted Enter.
    EXPECT_EQ(pc::Pc().keyboard().size(), 0u) << "Enter closed the box";
    EXPECT_TRUE(pc::Pc().mouse().pointer_visible());
  });
  return box;
}

// Sets or clears the file system's immutable flag; returns whether it worked.
bool SetImmutable(const std::string& path, bool on) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The Linux inode flags are read and written back with only the immutable bit changed; setting
  // it needs a capability, so the function returns false where that is missing.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

void PlainPicture() {
  SetFillStyle(SolidFill, 3);
  Bar(0, 0, 639, 479);
}

TEST_F(ClipWriterTest, CreateFailureShowsTheBoxAndWritesNothing) {
  const std::string read_only = Path("ro.clp");
  std::ofstream(read_only) << "keep";
  // For anyone but root, 0444 alone makes the file unwritable and access fails, so no immutable
  // flag is tried.
  chmod(read_only.c_str(), 0444);
  // Root ignores the mode bits; an immutable file stays read-only even for root.
  const bool immutable = access(read_only.c_str(), W_OK) == 0 && SetImmutable(read_only, true);
  // Root without the immutable flag could write the file, so the read-only case is skipped at 485.
  const bool root_writes_anyway = !immutable && access(read_only.c_str(), W_OK) == 0;
  struct Case {
    const char* what;
    std::string name;
  };
  const Case cases[] = {
      {"empty name", ""},
      {"missing directory", Path("no/such/dir.clp")},
      {"a directory", dir_},
      {"read-only file", read_only},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.name == read_only && root_writes_anyway) continue;  // root ignores the mode bits
    EXPECT_TRUE(WriteExpectingErrorBox(c.name, 100, 120, 400, 300, PlainPicture));
  }
  // The flag is cleared again, since an immutable file could not be removed with the temporary
  // directory.
  if (immutable) SetImmutable(read_only, false);
  EXPECT_EQ(ReadFileBytes(read_only), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  // The failed create made no directories along the missing path.
  EXPECT_FALSE(fs::exists(Path("no")));
}

TEST_F(ClipWriterTest, WriteFailureOnADeviceShowsTheBoxAndKeepsTheDevice) {
  struct stat st;
  // Writes to /dev/full fail with no space left, so the save fails after the file opens.
  if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full";
  EXPECT_TRUE(WriteExpectingErrorBox("/dev/full", 10, 10, 50, 20, PlainPicture));
  // The device is still a character device and was not replaced by a regular file.
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// Returns the names in `dir`, sorted.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  // The directory iterator leaves out "." and ".."; sorting makes the lists comparable.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ClipWriterTest, FullFileSystemLeavesEverythingAsItWas) {
  const std::string mnt = Path("small");
  fs::create_directory(mnt);
  // Mounting needs privilege; without it the case is skipped.
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=8k") != 0)
    GTEST_SKIP() << "can't mount a small tmpfs here";
  // Unmounts the small file system however the test ends.
  struct Unmount {
    std::string path;
    // A lazy unmount succeeds even if something still holds a file open.
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{mnt};
  const std::string old_clip = mnt + "/old.clp";
  const std::vector<uint8_t> old_bytes = {1, 0, 1, 0, 11, 1};
  ASSERT_TRUE(testing_support::WriteFileBytes(old_clip, old_bytes));
  chmod(old_clip.c_str(), 0640);
  // A relative target, so the link resolves inside the mount.
  fs::create_symlink("old.clp", mnt + "/link.clp");
  const std::vector<std::string> before = Entries(mnt);
  struct Case {
    const char* what;
    std::string name;
  };
  const Case cases[] = {{"a new name", mnt + "/big.clp"},
                        {"an existing clip", old_clip},
                        {"a link to an existing clip", mnt + "/link.clp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One pair per pixel: over 600 KB for the whole screen.
    EXPECT_TRUE(
        WriteExpectingErrorBox(c.name, 0, 0, 639, 479, [] { Checker(0, 0, 639, 479, 2, 5); }));
    // No leftover temporary file, the old clip's bytes and mode unchanged, and the link still a
    // link, for every name tried.
    EXPECT_EQ(Entries(mnt), before);
    EXPECT_EQ(ReadFileBytes(old_clip), old_bytes);
    EXPECT_TRUE(fs::is_symlink(mnt + "/link.clp"));
    struct stat st;
    ASSERT_EQ(stat(old_clip.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
}

// A file-size limit, with SIGXFSZ ignored as the program does, is a write error.
TEST_F(ClipWriterTest, FileSizeLimitKeepsTheOldClip) {
  const std::string old_clip = Path("old.clp");
  const std::vector<uint8_t> old_bytes = {1, 0, 1, 0, 11, 1};
  ASSERT_TRUE(testing_support::WriteFileBytes(old_clip, old_bytes));
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // With SIGXFSZ ignored, writing past the limit fails with an error instead of ending the
  // process.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_limit;
  // 16384 bytes is well below the roughly 600 KB checkerboard clip.
  limit.rlim_cur = 16384;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool box =
      WriteExpectingErrorBox(old_clip, 0, 0, 639, 479, [] { Checker(0, 0, 639, 479, 2, 5); });
  // Limit and handler are restored before the expectations, so a failed check cannot leave them in
  // place.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_TRUE(box);
  EXPECT_EQ(ReadFileBytes(old_clip), old_bytes);
  // Only the old clip remains; no temporary file was left.
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"old.clp"}));
}

// Writing through the link replaces the target's contents, keeps its 0604 mode, leaves the link a
// link and adds no entries.
TEST_F(ClipWriterTest, ReplacingKeepsTheModeAndALinkStaysALink) {
  const std::string target = Path("old.clp"), link = Path("link.clp");
  std::ofstream(target) << std::string(5000, 'x');
  chmod(target.c_str(), 0604);
  fs::create_symlink("old.clp", link);
  ScriptedHost host;
  Run(host, [&] {
    PutPixel(3, 4, 11);
    DrawFrame(3, 4, 3, 4);
    WriteClip(3, 4, 3, 4, link);
  });
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(target), (std::vector<uint8_t>{1, 0, 1, 0, 11, 1}));
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"link.clp", "old.clp"}));
}

// The write pipe of the save that the parent kills.
int killed_save_signal = -1;

// Tells the parent that the save is under way, then waits to be killed.
void PauseMidSave(uint64_t written) {
  // Returns until at least 16384 bytes have been written, then reports through the pipe and blocks
  // until the parent's SIGKILL.
  if (written < 16384) return;
  char c = 1;
  if (write(killed_save_signal, &c, 1) != 1) _exit(3);
  for (;;) pause();
}

TEST_F(ClipWriterTest, KilledDuringASaveLeavesTheOldClipWhole) {
  const std::string path = Path("old.clp");
  const std::vector<uint8_t> old_bytes = {1, 0, 1, 0, 11, 1};
  ASSERT_TRUE(testing_support::WriteFileBytes(path, old_bytes));
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // The child runs the save through a FailingFileSystem over the real one, whose after-write hook
  // is PauseMidSave.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    killed_save_signal = pipe_fds[1];
    os::RealFileSystem real;
    testing_support::FailingFileSystem files(real);
    files.after_write = PauseMidSave;
    ScriptedHost host;
    RunOnMachine(
        host,
        [&] {
          StartGraphics();
          Checker(0, 0, 639, 479, 2, 5);
          DrawFrame(0, 0, 639, 479);
          WriteClip(0, 0, 639, 479, path);
        },
        {}, &files);
    // Reached only if the hook never paused; _exit skips test teardown in the child.
    _exit(4);  // the hook never let the save end
  }
  // Closing the parent's write end means the read returns 0 instead of blocking if the child exits
  // without writing.
  close(pipe_fds[1]);
  char c = 0;
  const bool paused = read(pipe_fds[0], &c, 1) == 1;
  close(pipe_fds[0]);
  // SIGKILL cannot be caught, so the writer gets no chance to clean up.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(paused) << "the save never reached the hook";
  // The child died from the signal, not through either _exit.
  EXPECT_TRUE(WIFSIGNALED(status));

  // The old clip is whole; the only other entry is the abandoned temporary file, whose name starts
  // with a dot and so sorts first.
  EXPECT_EQ(ReadFileBytes(path), old_bytes);
  const std::vector<std::string> left = Entries(dir_);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].rfind(".old.clp.talvex-", 0), 0u) << left[0];
  EXPECT_EQ(left[1], "old.clp");
}

}  // namespace
