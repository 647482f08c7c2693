#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/files/file_layer.h"
#include "pc/files/file_system.h"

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

// A file variable of 1-byte records, on the file layer its machine gives it
// (Assign). Names are the program's code page 437 strings; they reach the
// file system as UTF-8, or as the exact bytes of a host name that the PC
// converted (host_names.h). An existing file is found whatever the ASCII case
// of its name (case_insensitive_lookup.h); a file is created under its name
// exactly.
//
// Files are opened and created by the layer's file system (file_system.h
// holds the rules: only regular files are read, a created file appears whole
// on Close or not at all, a file this run reads is never a target). While a
// device's reader doesn't take the bytes, the write waits with the window
// alive and ends as a write error on Ctrl-Break.
class DosFile {
 public:
  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  // Binds the variable to `name` on the file layer `files` (Assign).
  void Assign(FileLayer& files, std::string name);
  // Opens the bound existing file for reading (Reset); returns the I/O result.
  int Reset();
  // Creates the bound file, emptying an existing one (Rewrite); returns the I/O result.
  int Rewrite();
  // Appends one byte (buffered); returns the I/O result of this or an earlier
  // buffered write that failed.
  int WriteByte(uint8_t b) {
    if (!writer_) return kIoFileNotOpen;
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

  // Drops the file and its binding, for a new run: a created file not yet in
  // place is removed.
  void Release();

  bool is_open() const { return reader_ || writer_; }
  const std::string& name() const { return name_; }

 private:
  static constexpr size_t kWriteBuffer = 8192;  // bytes written to the disk at once
  int Flush();
  // Drops the open file; a created file not yet in place is removed.
  void Abandon();
  // Returns the host path of the bound name, empty when it names nothing.
  std::string HostPath() const;
  FileLayer* layer_ = nullptr;
  std::string name_;
  std::string path_;  // the host path opened or created
  std::unique_ptr<FileReader> reader_;
  std::unique_ptr<FileWriter> writer_;
  uint64_t written_ = 0;
  int write_error_ = kIoOk;
  std::vector<uint8_t> buffer_;
};

// Returns `name` expanded to a full path as this target's file layer forms it:
// absolute, "." and ".." resolved, case kept (DOS strings in and out).
std::string FExpand(FileLayer& files, const std::string& name);

}  // namespace pc
