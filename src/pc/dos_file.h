#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/file_identity.h"

namespace pc {

// DOS-style I/O results.
enum IoResult : int {
  kIoOk = 0,
  kIoFileNotFound = 2,
  kIoPathNotFound = 3,
  kIoTooManyFiles = 4,
  kIoAccessDenied = 5,
  kIoInvalidName = 123,  // the host's name can't be formed (e.g. empty)
  kIoDiskWriteError = 101,
  kIoFileNotOpen = 103,
};

// A file variable of 1-byte records. Names are the program's code page 437
// strings; they reach the file system as UTF-8, or as the exact bytes of a
// host name that the PC converted (host_names.h). An existing file is found
// whatever the ASCII case of its name (case_insensitive_lookup.h); a file is
// created under its name exactly.
//
// Only regular files are opened for reading; anything else (a FIFO, a device,
// a socket) is not found, and looking never blocks. A file created over a
// regular file or a new name is written beside its target as
// ".NAME.talvex-XXXXXX" and moved into place by Close only once it is complete
// and flushed: a failed write leaves the old file, or no file, exactly as it
// was. A symbolic link is replaced at the file it points to. A target that is
// not a regular file (a device, a FIFO) is written directly; one that can't
// take the bytes at once (a FIFO without a reader) fails the create; while its
// reader doesn't take them, the write waits with the window alive and ends as
// a write error on Ctrl-Break. A file this run has opened for reading is
// never a target.
class DosFile {
 public:
  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  // Binds the variable to `name` (Assign).
  void Assign(std::string name);
  // Opens the bound existing file for reading (Reset); returns the I/O result.
  int Reset();
  // Creates the bound file, emptying an existing one (Rewrite); returns the I/O result.
  int Rewrite();
  // Appends one byte (buffered); returns the I/O result of this or an earlier
  // buffered write that failed.
  int WriteByte(uint8_t b) {
    if (fd_ < 0 || !writing_) return kIoFileNotOpen;
    buffer_.push_back(b);
    if (buffer_.size() >= kWriteBuffer) Flush();
    return write_error_;
  }
  // Reads up to `count` bytes into `buf`; returns the I/O result, *got the count read.
  int BlockRead(void* buf, uint16_t count, uint16_t* got);
  // Returns the file's size in bytes, -1 when it is not open.
  int32_t FileSize();
  // Flushes and closes; returns the I/O result (a failed flush or close is
  // reported). A created file is put in place here, or, when anything failed,
  // removed again.
  int Close();
  // Removes the bound file; returns the I/O result.
  int Erase();
  // Erases what the last Rewrite created and has not put in place; files
  // that were there before and devices are left alone. Returns the I/O result.
  int EraseCreated();

  bool is_open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

 private:
  static constexpr size_t kWriteBuffer = 8192;  // bytes written to the disk at once
  int Flush();
  // Closes the descriptor and removes the file being created, if any.
  void Abandon();
  std::string name_;
  std::string target_;  // where a created file is moved on Close
  std::string temp_;    // the file being written in its place; empty for a direct write
  uint64_t written_ = 0;
  int fd_ = -1;
  bool writing_ = false;
  int write_error_ = kIoOk;
  std::vector<uint8_t> buffer_;
};

// Test hook: called with the running count of bytes written to a file being
// created, after each write that reaches the host; nullptr for none.
void SetCreateWriteHook(void (*hook)(uint64_t written));
// Test hook: called before each read from the host; nullptr for none.
void SetReadHook(void (*hook)());

// Returns `name` expanded to a full path as this target's file layer forms it:
// absolute, "." and ".." resolved, case kept (DOS strings in and out).
std::string FExpand(const std::string& name);

}  // namespace pc
