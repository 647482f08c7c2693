#include "pc/dos_file.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pc/case_insensitive_lookup.h"
#include "pc/cp437.h"
#include "pc/host_names.h"
#include "pc/machine.h"

namespace pc {

namespace {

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

// Returns the running machine's names; a table of its own when no machine runs.
HostNames& Names() {
  static HostNames own;
  return HasMachine() ? Pc().names() : own;
}

// Returns the host path for a program name, or empty when none can be formed.
std::string HostPath(const std::string& name) { return Names().ToHost(name); }

void (*create_write_hook)(uint64_t) = nullptr;
void (*read_hook)() = nullptr;

std::vector<FileIdentity>* ReadFiles() { return HasMachine() ? &Pc().read_files() : nullptr; }

bool IsReadByThisRun(const struct stat& st) {
  const std::vector<FileIdentity>* read = ReadFiles();
  return read &&
         std::find(read->begin(), read->end(), FileIdentity{st.st_dev, st.st_ino}) != read->end();
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links from `path` to the entry that is finally written:
// the target itself, or the name a dangling link points at. Returns 0, or the
// errno of a lookup that failed for another reason than a missing entry.
int FollowLinks(std::string& path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    std::vector<char> link(PATH_MAX + 1);
    ssize_t n = ::readlink(path.c_str(), link.data(), PATH_MAX);
    if (n < 0) return errno;
    std::string to(link.data(), static_cast<size_t>(n));
    path = to[0] == '/' ? to : DirectoryOf(path) + "/" + to;
  }
  return ELOOP;
}

// Waits until `fd` takes bytes again, keeping the window alive; returns false
// when Ctrl-Break ends the wait.
bool WaitUntilWritable(int fd) {
  for (;;) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, 50) > 0) return true;
    if (HasMachine() && Pc().BreakWhileWaiting()) return false;
  }
}

// Returns the process's file creation mask.
mode_t CurrentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

}  // namespace

void SetCreateWriteHook(void (*hook)(uint64_t)) { create_write_hook = hook; }
void SetReadHook(void (*hook)()) { read_hook = hook; }

DosFile::~DosFile() { Abandon(); }

void DosFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  fd_ = -1;
  temp_.clear();
  target_.clear();
  writing_ = false;
  write_error_ = kIoOk;
  buffer_.clear();
}

void DosFile::Assign(std::string name) { name_ = std::move(name); }

int DosFile::Reset() {
  if (fd_ >= 0) Close();
  std::string path = HostPath(name_);
  if (path.empty()) return kIoFileNotFound;
  path = LookUpCaseInsensitive(path);
  // Looked at before it is opened: opening a FIFO waits for its writer, and
  // closing it again can end that writer.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return FromErrno(errno);
  if (S_ISDIR(st.st_mode)) return kIoAccessDenied;
  if (!S_ISREG(st.st_mode)) return kIoFileNotFound;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped since it was looked at
    ::close(fd);
    return kIoFileNotFound;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (std::vector<FileIdentity>* read = ReadFiles()) read->push_back({st.st_dev, st.st_ino});
  fd_ = fd;
  writing_ = false;
  write_error_ = kIoOk;
  return kIoOk;
}

int DosFile::Rewrite() {
  if (fd_ >= 0) Close();
  std::string path = HostPath(name_);
  if (path.empty()) return kIoInvalidName;
  std::string target = path;
  if (int e = FollowLinks(target)) return FromErrno(e);

  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or FIFO takes the bytes as they come; one that would make the
    // open wait (a FIFO without a reader) fails it. It stays non-blocking, so
    // that a reader that stops reading can't keep Ctrl-Break from ending a write.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FromErrno(errno);
    fd_ = fd;
  } else {
    mode_t mode = 0666 & ~CurrentUmask();
    if (exists) {
      // The file must take writes as it is; opened without emptying it.
      int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (probe < 0) return FromErrno(errno);
      const bool same = ::fstat(probe, &st) == 0;
      ::close(probe);
      if (!same || IsReadByThisRun(st)) return kIoAccessDenied;
      mode = st.st_mode & 07777;
    }
    // ".NAME.talvex-XXXXXX", the name shortened to fit a directory entry.
    std::string base = BaseOf(target).substr(0, NAME_MAX - 15);
    std::string temp = DirectoryOf(target) + "/." + base + ".talvex-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return FromErrno(errno);
    ::fchmod(fd, mode);
    if (exists && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the owner's group or root can give it away; ours it stays.
    }
    fd_ = fd;
    temp_ = temp;
    target_ = target;
  }
  writing_ = true;
  write_error_ = kIoOk;
  written_ = 0;
  buffer_.clear();
  buffer_.reserve(kWriteBuffer);
  return kIoOk;
}

int DosFile::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable(fd_)) continue;
      if (write_error_ == kIoOk) write_error_ = kIoDiskWriteError;
      break;
    }
    if (n == 0) {
      if (write_error_ == kIoOk) write_error_ = kIoDiskWriteError;
      break;
    }
    done += static_cast<size_t>(n);
    written_ += static_cast<uint64_t>(n);
    if (!temp_.empty() && create_write_hook) create_write_hook(written_);
  }
  buffer_.clear();
  return write_error_;
}

int DosFile::BlockRead(void* buf, uint16_t count, uint16_t* got) {
  if (got) *got = 0;
  if (fd_ < 0) return kIoFileNotOpen;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buf);
  while (done < count) {
    if (read_hook) read_hook();
    ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (got) *got = static_cast<uint16_t>(done);
      return FromErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (got) *got = static_cast<uint16_t>(done);
  return kIoOk;
}

int32_t DosFile::FileSize() {
  if (fd_ < 0) return -1;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return -1;
  if (st.st_size > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(st.st_size);
}

int DosFile::Close() {
  if (fd_ < 0) return kIoFileNotOpen;
  int result = kIoOk;
  if (writing_) result = Flush();
  const bool sync = !HasMachine() || Pc().sync_files();
  if (!temp_.empty() && result == kIoOk && sync && ::fsync(fd_) != 0) result = kIoDiskWriteError;
  if (::close(fd_) != 0 && result == kIoOk) result = kIoDiskWriteError;
  fd_ = -1;
  if (!temp_.empty()) {
    if (result == kIoOk && ::rename(temp_.c_str(), target_.c_str()) != 0)
      result = kIoDiskWriteError;
    if (result == kIoOk) temp_.clear();
  }
  Abandon();
  return result;
}

int DosFile::Erase() {
  std::string path = HostPath(name_);
  if (path.empty()) return kIoFileNotFound;
  if (::unlink(path.c_str()) != 0) return FromErrno(errno);
  return kIoOk;
}

int DosFile::EraseCreated() {
  if (fd_ >= 0 && !writing_) return kIoOk;
  Abandon();
  return kIoOk;
}

std::string FExpand(const std::string& name) {
  std::string path = HostPath(name);
  // Only shown, so a name that names nothing shows its glyphs.
  if (path.empty()) path = Cp437ToUtf8(name);
  if (path.empty() || path[0] != '/') {
    std::vector<char> cwd(PATH_MAX);
    std::string base = ::getcwd(cwd.data(), cwd.size()) ? cwd.data() : "/";
    path = base + "/" + path;
  }
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  if (out.empty()) out.push_back('/');
  return Names().ToDos(out);
}

}  // namespace pc
