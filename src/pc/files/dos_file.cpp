/*
 * Binds a DOS file variable to the host file system through its FileLayer: the bound name becomes
 * a host path via HostNames, reads go through a FileReader, and writes collect in an 8192-byte
 * buffer that is flushed to a FileWriter. Rewrite, then WriteByte, then Close is the write path,
 * and Close commits the file. Abandon drops whatever is open. Errno values turn into DOS I/O
 * results through one table, and the layer's listeners hear of opened, created and refused files.
 */
#include "pc/files/dos_file.h"

#include <cerrno>
#include <cstdint>
#include <vector>

#include "pc/files/case_insensitive_lookup.h"
#include "pc/files/cp437.h"
#include "pc/files/resolved_path.h"

namespace pc {

namespace {

// Anything not listed, such as ENOSPC, EIO or the ENXIO of a FIFO without a reader, reports as a
// disk write error.
int FromErrno(int e) {
  switch (e) {
    case ENOENT:
      return kIoFileNotFound;
    case ENOTDIR:
      return kIoPathNotFound;
    case EMFILE:
    case ENFILE:
      return kIoTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return kIoAccessDenied;
    case ENAMETOOLONG:
    case EINVAL:
      return kIoInvalidName;
    default:
      return kIoDiskWriteError;
  }
}

// Waits until `file` takes bytes again, keeping the window alive; returns
// false when Ctrl-Break ends the wait.
bool WaitUntilWritable(FileLayer& layer, FileWriter& file) {
  // Each round waits up to 50 ms for the target, then lets the layer poll the host; a layer with
  // no break callback loops until the target takes bytes.
  for (;;) {
    if (file.WaitWritable(50)) return true;
    if (layer.BreakWhileWaiting()) return false;
  }
}

}  // namespace

// Abandon drops the writer without Commit, so a file still being created when the variable dies is
// never committed.
DosFile::~DosFile() { Abandon(); }

void DosFile::Abandon() {
  reader_.reset();
  writer_.reset();
  path_.clear();
  write_error_ = kIoOk;
  buffer_.clear();
}

void DosFile::Release() {
  Abandon();
  layer_ = nullptr;
  name_.clear();
}

// An open file stays open across Assign; Reset and Rewrite close it before using the new binding.
void DosFile::Assign(FileLayer& files, std::string name) {
  layer_ = &files;
  name_ = std::move(name);
}

// Empty both when no layer is assigned and when HostNames says the name names nothing.
std::string DosFile::HostPath() const { return layer_ ? layer_->names().ToHost(name_) : ""; }

// Closes first, then finds the existing entry whatever its ASCII case; path_ is set and listeners
// are told only after the open succeeded.
int DosFile::Reset() {
  if (is_open()) Close();
  std::string path = HostPath();
  if (path.empty()) return kIoFileNotFound;
  path = LookUpCaseInsensitive(layer_->files(), path);
  if (int e = layer_->files().OpenForReading(path, &reader_)) return FromErrno(e);
  path_ = path;
  write_error_ = kIoOk;
  layer_->NoteOpened(path_);
  return kIoOk;
}

int DosFile::Rewrite() {
  if (is_open()) Close();
  std::string path = HostPath();
  // -1 marks a name that forms no host path, so it maps to kIoInvalidName rather than going
  // through FromErrno; listeners get the DOS name, since no host path exists.
  int e = path.empty() ? -1 : layer_->files().Create(path, &writer_);
  if (e != 0) {
    layer_->NoteRefused(name_);
    return e < 0 ? kIoInvalidName : FromErrno(e);
  }
  path_ = path;
  write_error_ = kIoOk;
  written_ = 0;
  buffer_.clear();
  buffer_.reserve(kWriteBuffer);
  return kIoOk;
}

// The first error sticks in write_error_. The buffer is emptied even after a failure, so unwritten
// bytes are dropped and later calls report the same error. A Ctrl-Break during a wait falls
// through with EAGAIN still in e and ends as a write error.
int DosFile::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    size_t n = 0;
    int e = writer_->Write(buffer_.data() + done, buffer_.size() - done, &n);
    if ((e == EAGAIN || e == EWOULDBLOCK) && WaitUntilWritable(*layer_, *writer_)) continue;
    if (e != 0 || n == 0) {
      if (write_error_ == kIoOk) write_error_ = kIoDiskWriteError;
      break;
    }
    done += n;
    written_ += n;
  }
  buffer_.clear();
  return write_error_;
}

// Loops because Read may return fewer bytes than asked; a 20010-byte request on a 20000-byte file
// yields *got 20000 and kIoOk. On error, *got holds what was read before it.
int DosFile::BlockRead(void* buf, uint16_t count, uint16_t* got) {
  if (got) *got = 0;
  if (!reader_) return kIoFileNotOpen;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buf);
  while (done < count) {
    size_t n = 0;
    if (int e = reader_->Read(out + done, count - done, &n)) {
      if (got) *got = static_cast<uint16_t>(done);
      return FromErrno(e);
    }
    if (n == 0) break;
    done += n;
  }
  if (got) *got = static_cast<uint16_t>(done);
  return kIoOk;
}

int32_t DosFile::FileSize() {
  if (!reader_) return -1;
  const uint64_t size = reader_->Size();
  // Clamped, so a 3 GiB file reports 2147483647.
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

// Commit runs only after a clean flush, and listeners hear of the file only when both succeed;
// Abandon always follows, so a failed file is dropped without Commit.
int DosFile::Close() {
  if (!is_open()) return kIoFileNotOpen;
  int result = kIoOk;
  if (writer_) {
    result = Flush();
    if (result == kIoOk && writer_->Commit(true) != 0) result = kIoDiskWriteError;
    if (result == kIoOk) layer_->NoteCreated(path_, written_, writer_->replaces());
  }
  Abandon();
  return result;
}

int DosFile::Erase() {
  std::string path = HostPath();
  if (path.empty()) return kIoFileNotFound;
  // The converted path is used as it is, without the case-insensitive lookup that Reset does.
  if (int e = layer_->files().Erase(path)) return FromErrno(e);
  return kIoOk;
}

int DosFile::EraseCreated() {
  // With a reader open, nothing was created; otherwise Abandon drops any writer not yet committed.
  if (reader_) return kIoOk;
  Abandon();
  return kIoOk;
}

std::string FExpand(FileLayer& files, const std::string& name) {
  std::string path = files.names().ToHost(name);
  // Only shown, so a name that names nothing shows its glyphs.
  if (path.empty()) path = Cp437ToUtf8(name);
  // A relative path is joined to the host's current folder before ResolvedPath collapses "." and
  // "..", so "../x.pcx" in /tmp/d becomes /tmp/x.pcx.
  if (path.empty() || path[0] != '/') {
    std::string base = files.files().CurrentDirectory();
    path = base + "/" + path;
  }
  return files.names().ToDos(ResolvedPath(path));
}

}  // namespace pc
