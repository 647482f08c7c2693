#include "os/end_signals.h"

#include <signal.h>
#include <unistd.h>

#include "os/real_file_system.h"

namespace os {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void EndAfterRemovingFiles(int sig) {
  RemoveFilesBeingWritten();
  ::_exit(128 + sig);
}

// `keep_ignored`: a signal ignored from the start stays ignored (a command
// under nohup, or started in the background by a shell).
void Handle(void (*handler)(int), bool keep_ignored) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (int sig : kEndSignals) sigaddset(&sa.sa_mask, sig);
  for (int sig : kEndSignals) {
    struct sigaction old {};
    if (keep_ignored && ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
  // A file-size limit and a closed pipe are write errors, not deaths.
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

void EndAtNextPoll(void (*on_end)(int)) { Handle(on_end, false); }

void EndAsShellTool() { Handle(EndAfterRemovingFiles, true); }

}  // namespace os
