/*
 * Loops write() until the whole view is out, retrying on EINTR and stopping quietly on any other
 * failure or zero.
 */
#include "host/terminal/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace host {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace host
