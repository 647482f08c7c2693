#include "host/window/window_wake.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

namespace host {

namespace {

// The pipe's write end, -1 until armed: a signal handler may read it at any time.
std::atomic<int> wake_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// SDL_PushEvent is not safe in a signal handler; this thread makes the event.
void Watch(int fd) {
  char bytes[64];
  for (;;) {
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  }
}

}  // namespace

bool ArmWindowWake() {
  if (wake_fd.load() >= 0) return true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  // A full pipe already wakes the watcher: the handler's write never blocks.
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  // The watcher takes no signals: they stay with the thread that runs the program.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  bool started = true;
  try {
    std::thread(Watch, fds[0]).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (!started) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  wake_fd.store(fds[1]);
  return true;
}

void WakeWindow() {
  const int fd = wake_fd.load();
  if (fd < 0) return;
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
  errno = saved;
}

}  // namespace host
