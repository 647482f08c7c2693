#include "pc/dos_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "pc/case_insensitive_lookup.h"
#include "pc/cp437.h"
#include "pc/host_names.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr size_t kWriteBuffer = 8192;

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

}  // namespace

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

void DosFile::Assign(std::string name) { name_ = std::move(name); }

int DosFile::Reset() {
  if (fd_ >= 0) Close();
  std::string path = HostPath(name_);
  if (path.empty()) return kIoFileNotFound;
  path = LookUpCaseInsensitive(path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return kIoAccessDenied;
  }
  fd_ = fd;
  writing_ = false;
  write_error_ = kIoOk;
  return kIoOk;
}

int DosFile::Rewrite() {
  if (fd_ >= 0) Close();
  std::string path = HostPath(name_);
  if (path.empty()) return kIoInvalidName;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return FromErrno(errno);
  fd_ = fd;
  writing_ = true;
  write_error_ = kIoOk;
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
      if (write_error_ == kIoOk) write_error_ = kIoDiskWriteError;
      break;
    }
    if (n == 0) {
      if (write_error_ == kIoOk) write_error_ = kIoDiskWriteError;
      break;
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return write_error_;
}

int DosFile::WriteByte(uint8_t b) {
  if (fd_ < 0 || !writing_) return kIoFileNotOpen;
  buffer_.push_back(b);
  if (buffer_.size() >= kWriteBuffer) Flush();
  return write_error_;
}

int DosFile::BlockRead(void* buf, uint16_t count, uint16_t* got) {
  if (got) *got = 0;
  if (fd_ < 0) return kIoFileNotOpen;
  size_t done = 0;
  auto* out = static_cast<uint8_t*>(buf);
  while (done < count) {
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
  if (::close(fd_) != 0 && result == kIoOk) result = kIoDiskWriteError;
  fd_ = -1;
  writing_ = false;
  write_error_ = kIoOk;
  return result;
}

int DosFile::Erase() {
  std::string path = HostPath(name_);
  if (path.empty()) return kIoFileNotFound;
  if (::unlink(path.c_str()) != 0) return FromErrno(errno);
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
