#include "host/real_host.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "host/terminal/write_all.h"
#include "host/window/window_wake.h"
#include "pc/machine.h"

namespace host {

namespace {
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void NoteInterrupt() {
  interrupted.store(true);
  WakeWindow();
}

RealHost::RealHost()
    : terminal_([](std::string_view text) { WriteAll(STDOUT_FILENO, text); },
                isatty(STDOUT_FILENO) != 0) {}

bool RealHost::OpenGraphics(pc::Machine& machine) {
  std::string error;
  if (window_.Open(machine, &error)) return true;
  // The program tries more than once; the reason is told once.
  if (error != told_error_)
    WriteAll(STDERR_FILENO, "talvex: cannot open the graphics window: " + error + '\n');
  told_error_ = error;
  return false;
}

void RealHost::RunStarting(pc::Machine& machine) {
  // The window learns of saves from the PC's file layer, never from the program.
  pc::FileObserver observer;
  observer.created = [this](const std::string& path, uint64_t bytes, bool replaced) {
    window_.ClipSaved(path, bytes, replaced);
  };
  observer.refused = [this](const std::string& name) { window_.NameRefused(name); };
  machine.add_file_observer(std::move(observer));
}

void RealHost::CloseGraphics(pc::Machine&) { window_.Close(); }

void RealHost::Poll(pc::Machine& machine) {
  if (interrupted.exchange(false)) machine.AskToStop();
  if (window_.is_open()) {
    window_.Poll(machine);
    return;
  }
  // Without a window only Ctrl+C can arrive: after a burst of polls, rest a little.
  if (++idle_polls_ >= 1000) {
    idle_polls_ = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void RealHost::PollWhileDeviceWaits(pc::Machine& machine) {
  if (interrupted.exchange(false)) machine.AskToStop();
  window_.Poll(machine, false);
}

void RealHost::ProgramEnding(int) {
  window_.Close();
  terminal_.Ending();
}

}  // namespace host
