/*
 * Holds the one current machine that Pc() returns, runs a program on a fresh machine with that
 * pointer set, and turns a ProgramExit into its exit code.
 */
#include "pc/machine.h"

#include <memory>

#include "pc/files/cp437.h"
#include "pc/program_end.h"

namespace pc {

namespace {
Machine* current = nullptr;
uint64_t last_run = 0;
}  // namespace

Machine::Machine(Host& host, std::vector<std::string> args, FileSystem& files)
    : host_(host),
      run_(++last_run),
      args_(std::move(args)),
      files_(files, names_, [this] { return BreakWhileWaiting(); }) {
  mouse_.set_present(host.HasPointingDevice());
}

void Machine::PollHost() {
  host_.Poll(*this);
  mouse_.TakePosted();
  if (stop_asked_) {
    stop_asked_ = false;
    // A stop is checked before an end request, so when both are asked, Ctrl-Break's exit wins.
    keyboard_.EndByBreak();
  }
  if (!end_asked_) return;
  end_asked_ = false;
  // Ends as the program's own end does: 80x25 text mode, which clears the screen.
  Registers r;
  // Mode 3 through the video BIOS.
  r.ax = 0x0003;
  video_bios_.Int10(r);
  Halt(0);
}

bool Machine::BreakWhileWaiting() {
  host_.PollWhileDeviceWaits(*this);
  return keyboard_.break_pending() || stop_asked_;
}

Machine& Pc() { return *current; }
bool HasMachine() { return current != nullptr; }

std::string ScreenText(uint8_t code) {
  if (HasMachine()) return Pc().names().DisplayText(code);
  return Cp437ToUtf8(std::string(1, static_cast<char>(code)));
}

int RunProgram(Host& host, std::vector<std::string> args, const std::function<void()>& program,
               FileSystem& files) {
  auto machine = std::make_unique<Machine>(host, std::move(args), files);
  // Puts back the outer machine however this function is left, even when another exception
  // escapes.
  struct Restore {
    Machine* outer;
    ~Restore() { current = outer; }
  } restore{current};
  current = machine.get();
  int code = 0;
  try {
    host.RunStarting(*machine);
    program();
    // Called only when the program returns on its own.
    host.ProgramEnding(0);
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  return code;
}

}  // namespace pc
