#include "pc/end_signals.h"

#include <signal.h>
#include <unistd.h>

#include "pc/real_file_system.h"

namespace pc {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void EndAfterRemovingFiles(int sig) {
  RemoveFilesBeingWritten();
  ::_exit(128 + sig);
}

void Handle(void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (int sig : kEndSignals) sigaddset(&sa.sa_mask, sig);
  for (int sig : kEndSignals) ::sigaction(sig, &sa, nullptr);
  // A file-size limit and a closed pipe are write errors, not deaths.
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

void EndAtNextKeyRead(void (*on_end)(int)) { Handle(on_end); }

void EndAsShellTool() { Handle(EndAfterRemovingFiles); }

}  // namespace pc
