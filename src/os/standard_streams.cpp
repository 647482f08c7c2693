#include "os/standard_streams.h"

#include <fcntl.h>

#include <cerrno>

namespace os {

void HoldClosedStandardStreams(ClosedStream policy) {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // open() takes the lowest free number: this stream's.
    if (policy == ClosedStream::kDiscards)
      ::open("/dev/null", O_RDWR);
    else
      ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
  }
}

}  // namespace os
