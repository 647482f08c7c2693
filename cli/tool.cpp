#include "tool.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifndef TALVEX_VERSION
#error "the build gives the version (CMake's project version)"
#endif

namespace cli {

namespace {

std::string program = "talvex";
int output_error = 0;  // the first failure of standard output

// Writes all of `text` to `fd`; returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 1000);
      continue;
    }
    if (n < 0) return errno;
    if (n == 0) return EIO;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace

void SetProgram(const char* name) { program = name; }

const std::string& Program() { return program; }

void Note(const std::string& what) { WriteAll(STDERR_FILENO, program + ": " + what + "\n"); }

int Fail(const std::string& what, int code) {
  Note(what);
  return code;
}

int UsageError(const std::string& what) {
  WriteAll(STDERR_FILENO, program + ": " + what + "\nTry '" + program + " --help'.\n");
  return kFailed;
}

void Print(std::string_view text) {
  if (output_error == 0) output_error = WriteAll(STDOUT_FILENO, text);
}

std::string VersionLine() { return program + " " TALVEX_VERSION "\n"; }

int Finish(int status) {
  int error = output_error;
  if (::close(STDOUT_FILENO) != 0 && error == 0 && errno != EBADF) error = errno;
  // The number stays taken, so that no file opened later becomes standard output.
  ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (error == 0) return status;
  Note("standard output: " + std::string(std::strerror(error)));
  return kFailed;
}

}  // namespace cli
