#include "os/real_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace os {

namespace {

// The files being written aside, for RemoveFilesBeingWritten: fixed slots,
// so that a signal handler can walk them without allocating.
struct AsideSlot {
  std::atomic<bool> used{false};
  char path[PATH_MAX + 1];
};
constexpr int kAsideSlots = 16;
AsideSlot aside_slots[kAsideSlots];

// Returns the slot that now holds `path`, or -1 when all are taken.
int HoldAside(const std::string& path) {
  if (path.size() > PATH_MAX) return -1;
  for (int i = 0; i < kAsideSlots; ++i) {
    AsideSlot& s = aside_slots[i];
    if (s.used.load()) continue;
    std::memcpy(s.path, path.c_str(), path.size() + 1);
    s.used.store(true);
    return i;
  }
  return -1;
}

void ReleaseAside(int slot) {
  if (slot >= 0) aside_slots[slot].used.store(false);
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

// Returns the identity of the file `st` describes.
pc::FileIdentity Identity(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Returns the process's file creation mask.
mode_t CurrentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Writes to `fd`; returns 0 or an errno, *done the count taken.
int WriteTo(int fd, const void* buf, size_t size, size_t* done) {
  *done = 0;
  for (;;) {
    ssize_t n = ::write(fd, buf, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0 && size > 0) return EIO;
    *done = static_cast<size_t>(n);
    return 0;
  }
}

class RealReader : public FileReader {
 public:
  RealReader(int fd, uint64_t size, bool owned) : fd_(fd), size_(size), owned_(owned) {}
  ~RealReader() override {
    if (owned_) ::close(fd_);
  }
  int Read(void* buf, size_t size, size_t* got) override {
    *got = 0;
    for (;;) {
      ssize_t n = ::read(fd_, buf, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      *got = static_cast<size_t>(n);
      return 0;
    }
  }
  uint64_t Size() const override { return size_; }

 private:
  int fd_;
  uint64_t size_;
  bool owned_;
};

// Writes a device, a FIFO or standard output as it is.
class DirectWriter : public FileWriter {
 public:
  DirectWriter(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~DirectWriter() override {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  int Write(const void* buf, size_t size, size_t* done) override {
    *done = 0;
    if (fd_ < 0) return EBADF;
    return WriteTo(fd_, buf, size, done);
  }
  bool WaitWritable(int ms) override {
    pollfd p{fd_, POLLOUT, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  int Commit(bool) override {
    if (fd_ < 0) return EBADF;
    int fd = fd_;
    fd_ = -1;
    int result = ::close(fd) != 0 ? errno : 0;
    // Standard output's number is taken again at once, so that no other file gets it.
    if (!owned_) ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return result;
  }
  bool replaces() const override { return false; }

 private:
  int fd_;
  bool owned_;
};

// Writes a regular file aside and renames it into place.
class AsideWriter : public FileWriter {
 public:
  AsideWriter(int fd, std::string temp, std::string target, bool replaces)
      : fd_(fd),
        temp_(std::move(temp)),
        target_(std::move(target)),
        replaces_(replaces),
        slot_(HoldAside(temp_)) {}
  ~AsideWriter() override {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    ReleaseAside(slot_);
  }
  int Write(const void* buf, size_t size, size_t* done) override {
    return WriteTo(fd_, buf, size, done);
  }
  bool WaitWritable(int) override { return true; }
  int Commit(bool durable) override {
    if (fd_ < 0) return EBADF;
    int result = durable && ::fsync(fd_) != 0 ? errno : 0;
    if (::close(fd_) != 0 && result == 0) result = errno;
    fd_ = -1;
    if (result == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) result = errno;
    if (result == 0) {
      ReleaseAside(slot_);
      slot_ = -1;
      temp_.clear();
    }
    return result;
  }
  bool replaces() const override { return replaces_; }

 private:
  int fd_;
  std::string temp_;
  std::string target_;
  bool replaces_;
  int slot_;
};

}  // namespace

int RealFileSystem::OpenForReading(const std::string& path, std::unique_ptr<FileReader>* file) {
  // Looked at before it is opened: opening a FIFO waits for its writer, and
  // closing it again can end that writer.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return ENOENT;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // swapped since it was looked at
    ::close(fd);
    return ENOENT;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  NoteRead(Identity(st));
  *file = std::make_unique<RealReader>(fd, static_cast<uint64_t>(st.st_size), true);
  return 0;
}

int RealFileSystem::Create(const std::string& path, std::unique_ptr<FileWriter>* file) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (IsRead(Identity(st))) return EACCES;
    // A device or FIFO takes the bytes as they come; one that would make the
    // open wait (a FIFO without a reader) fails it. It stays non-blocking, so
    // that a reader that stops reading can't hold the writer forever. Opened
    // by its own name: /dev/stdout's links lead to a pipe no name reaches.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    *file = std::make_unique<DirectWriter>(fd, true);
    return 0;
  }
  std::string target = path;
  if (int e = FollowLinks(target)) return e;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return EACCES;  // swapped since it was looked at
  mode_t mode = 0666 & ~CurrentUmask();
  if (exists) {
    // The file must take writes as it is; opened without emptying it.
    int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return errno;
    const bool same = ::fstat(probe, &st) == 0;
    ::close(probe);
    if (!same || IsRead(Identity(st))) return EACCES;
    mode = st.st_mode & 07777;
  }
  // ".NAME.talvex-XXXXXX", the name shortened so that it fits a directory entry.
  std::string base = BaseOf(target).substr(0, NAME_MAX - 15);
  std::string temp = DirectoryOf(target) + "/." + base + ".talvex-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  auto writer = std::make_unique<AsideWriter>(fd, temp, target, exists);
  if (::fchmod(fd, mode) != 0) return errno;
  if (exists && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only root can give a file away; the user's own it stays.
  }
  *file = std::move(writer);
  return 0;
}

int RealFileSystem::Erase(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int RealFileSystem::LookUp(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? 0 : errno;
}

int RealFileSystem::List(const std::string& dir, std::vector<std::string>* names) {
  names->clear();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return errno;
  while (dirent* e = ::readdir(d)) names->push_back(e->d_name);
  ::closedir(d);
  return 0;
}

std::string RealFileSystem::CurrentDirectory() {
  std::vector<char> cwd(PATH_MAX);
  return ::getcwd(cwd.data(), cwd.size()) ? cwd.data() : "/";
}

std::unique_ptr<FileReader> RealFileSystem::StandardInput() {
  struct stat st;
  uint64_t size = 0;
  if (::fstat(0, &st) == 0 && S_ISREG(st.st_mode)) {
    NoteRead(Identity(st));
    size = static_cast<uint64_t>(st.st_size);
  }
  return std::make_unique<RealReader>(0, size, false);
}

std::unique_ptr<FileWriter> RealFileSystem::StandardOutput() {
  return std::make_unique<DirectWriter>(1, false);
}

bool NameSameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && Identity(sa) == Identity(sb);
}

void RemoveFilesBeingWritten() {
  for (AsideSlot& s : aside_slots)
    if (s.used.load()) ::unlink(s.path);
}

}  // namespace os
