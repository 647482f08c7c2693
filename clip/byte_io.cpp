/*
 * Reads command-line inputs in pieces, from a named regular file or from standard input, and
 * writes outputs. ReadWhole builds on ReadInput, collecting the pieces under a size limit.
 * WriteOutput writes an existing non-regular path, such as a device, directly. Any other path is
 * written to a temporary file beside it, which is then renamed over the target. Every function
 * returns an empty string, or a message that starts with the path.
 */
#include "byte_io.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace clip {

namespace {

std::string Failure(const std::string& path, const std::string& what) {
  return (path == "-" ? std::string("standard input") : path) + ": " + what;
}

// Writes all of `bytes` to `fd`; returns 0 or the errno of the failure.
int WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

std::string ReadInput(const std::string& path,
                      const std::function<bool(const uint8_t*, size_t)>& piece) {
  int fd = 0;
  if (path != "-") {
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and the regular-file check
    // then refuses it.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failure(path, std::strerror(errno));
    // `st` is zeroed, so when fstat itself fails, S_ISDIR is false and the message is "not a
    // regular file".
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return Failure(path, S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file");
    }
  }
  std::vector<uint8_t> buf(1 << 16);
  std::string result;
  for (;;) {
    ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = Failure(path, std::strerror(errno));
      break;
    }
    // A piece returning false ends the read early without an error.
    if (n == 0 || !piece(buf.data(), static_cast<size_t>(n))) break;
  }
  // Descriptor 0 means standard input, which is left open.
  if (fd != 0) ::close(fd);
  return result;
}

std::string ReadWhole(const std::string& path, size_t limit, std::vector<uint8_t>* bytes) {
  bool too_long = false;
  std::string result = ReadInput(path, [&](const uint8_t* data, size_t size) {
    // The limit is checked before appending. With a limit of 10, 8 bytes held and a piece of 4,
    // the read stops and the 8 bytes stay in *bytes.
    if (bytes->size() + size > limit) {
      too_long = true;
      return false;
    }
    bytes->insert(bytes->end(), data, data + size);
    return true;
  });
  // A read error takes precedence over the length message.
  if (result.empty() && too_long)
    result = Failure(path, "longer than " + std::to_string(limit) + " bytes");
  return result;
}

std::string WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes, bool durable) {
  if (path == "-") {
    int err = WriteAll(1, bytes);
    return err == 0 ? "" : "standard output: " + std::string(std::strerror(err));
  }
  struct stat st;
  // A path that does not exist, or whose stat fails, goes on to the temporary-file path below.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or pipe is written as it is; there is nothing to put in place.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return path + ": " + std::strerror(errno);
    int err = S_ISDIR(st.st_mode) ? EISDIR : WriteAll(fd, bytes);
    if (::close(fd) != 0 && err == 0) err = errno;
    return err == 0 ? "" : path + ": " + std::strerror(err);
  }
  // The temporary file sits beside the target, so the rename stays within one file system.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return path + ": " + std::strerror(errno);
  // umask can only be read by setting it, so it is set and then restored. mkstemp creates the file
  // 0600, and fchmod then gives the mode a plain create would get: 0644 under umask 022.
  mode_t mask = ::umask(0);
  ::umask(mask);
  int err = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  if (err == 0) err = WriteAll(fd, bytes);
  // Syncing before the rename keeps the new name from showing content that has not reached the
  // disk.
  if (err == 0 && durable && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return path + ": " + std::strerror(err);
  }
  return "";
}

}  // namespace clip
