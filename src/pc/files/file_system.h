#pragma once

// Everything the project does with the files of the host: one interface, so
// that a run can be given real files, files in memory, or files that fail on
// purpose. Results are errno values (0: done).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/files/file_identity.h"

namespace pc {

// A regular file opened for reading.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to `size` bytes into `buf`; returns 0 or an errno, *got the count
  // read (0 at the end of the file).
  virtual int Read(void* buf, size_t size, size_t* got) = 0;
  // Returns the file's size in bytes when it was opened.
  virtual uint64_t Size() const = 0;
};

// A file being created. It is written aside and put in place by Commit only
// once it is complete; a target that is a device or FIFO is written directly.
// Destroyed uncommitted, it leaves the target exactly as it was.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes up to `size` bytes; returns 0 or an errno, *done the count taken.
  // EAGAIN: a device or FIFO takes no bytes now (its reader is slow).
  virtual int Write(const void* buf, size_t size, size_t* done) = 0;
  // Waits up to `ms` milliseconds for the target to take bytes again;
  // returns whether it does.
  virtual bool WaitWritable(int ms) = 0;
  // Puts the file in place: closed and moved over its target, after its bytes
  // reached the disk when `durable`. Returns 0 or an errno; on failure the
  // target is as it was before the create.
  virtual int Commit(bool durable) = 0;
  // Returns whether a file of the target's name existed before the create.
  virtual bool replaces() const = 0;
};

// The file layer of the host.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens the regular file `path` for reading, without waiting on a FIFO or
  // device: anything that is not a regular file is ENOENT, a directory
  // EISDIR. Returns 0 or an errno. The file becomes one that Create refuses.
  virtual int OpenForReading(const std::string& path, std::unique_ptr<FileReader>* file) = 0;
  // Creates `path` whole or not at all, with these rules:
  // - a symbolic link stays a link and the file it points to (existing or
  //   not) is the target; a loop is ELOOP;
  // - a device or FIFO is written directly (ENXIO when a FIFO has no reader);
  //   a directory is EISDIR;
  // - an existing regular file must be writable by this user as it is
  //   (EACCES otherwise); its mode and, where allowed, owner are kept;
  // - a file opened for reading by this file system is never a target
  //   (EACCES), however it is named;
  // - the new file is written beside the target, so a folder that can't take
  //   it refuses the create (EACCES), even when the target is writable.
  // Returns 0 or an errno.
  virtual int Create(const std::string& path, std::unique_ptr<FileWriter>* file) = 0;
  // Removes the entry `path`; returns 0 or an errno.
  virtual int Erase(const std::string& path) = 0;
  // Returns 0 when the entry `path` exists (a dangling link does), or an errno.
  virtual int LookUp(const std::string& path) = 0;
  // Lists the names in the folder `dir` into *names; returns 0 or an errno.
  virtual int List(const std::string& dir, std::vector<std::string>* names) = 0;
  // Returns the current folder, absolute.
  virtual std::string CurrentDirectory() = 0;

 protected:
  // Notes that the file `id` is read by this file system's command.
  void NoteRead(const FileIdentity& id);
  // Returns whether the file `id` is read by this file system's command.
  bool IsRead(const FileIdentity& id) const;

 private:
  std::vector<FileIdentity> read_;
};

}  // namespace pc
