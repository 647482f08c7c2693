#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/console_output.h"
#include "pc/file_identity.h"
#include "pc/heap.h"
#include "pc/host.h"
#include "pc/host_names.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"
#include "pc/text_memory.h"
#include "pc/vga.h"
#include "pc/video_bios.h"

namespace pc {

// The emulated PC that one run of the program sees.
class Machine {
 public:
  // `args` are the program's arguments without the program name.
  Machine(Host& host, std::vector<std::string> args);

  Host& host() { return host_; }
  // Polls the host for input at a keyboard or mouse sample, then lets the
  // mouse driver take what was posted; when the host asked to end the run
  // (its window was closed), ends it as leaving the program does: text mode,
  // exit code 0; when a signal asked to stop it, ends it as Ctrl-Break does.
  void PollHost();
  // Polls the host while a device can't go on (a write that waits for its
  // reader), so that the window stays alive; returns whether Ctrl-Break was
  // pressed or a signal asked to stop, so that the device gives up its wait
  // (a save in progress is rolled back). Everything else waits for the
  // program's next read.
  bool BreakWhileWaiting();
  // Host side: asks the machine to end the run at the end of this poll.
  void AskToEnd() { end_asked_ = true; }
  // Host side: a signal from outside the PC (Ctrl+C in the terminal, a
  // hang-up, a kill) asks to end the run at the end of this poll, whatever
  // the program waits for: "^C", exit code 255. Polls come only between a
  // save's writes, so a save in progress is complete or rolled back first.
  void AskToStop() { stop_asked_ = true; }

  Vga& vga() { return vga_; }
  TextMemory& text() { return text_; }
  VideoBios& video_bios() { return video_bios_; }
  MouseDriver& mouse() { return mouse_; }
  Keyboard& keyboard() { return keyboard_; }
  Heap& heap() { return heap_; }
  ConsoleOutput& console() { return console_; }
  const std::vector<std::string>& args() const { return args_; }
  HostNames& names() { return names_; }
  // Returns this machine's run number: 1 for the first machine in the process,
  // one more for each after it, never reused.
  uint64_t run() const { return run_; }
  // The files this run has opened for reading (the picture): a file the
  // program creates never replaces one of them.
  std::vector<FileIdentity>& read_files() { return read_files_; }
  // Returns whether a file this run creates reaches the disk before it is put
  // in place (the default). A run whose files are scratch turns it off.
  bool sync_files() const { return sync_files_; }
  void set_sync_files(bool sync) { sync_files_ = sync; }

 private:
  Host& host_;
  uint64_t run_;
  std::vector<std::string> args_;
  Vga vga_;
  TextMemory text_;
  VideoBios video_bios_{vga_, text_, host_};
  ConsoleOutput console_{text_, host_};
  MouseDriver mouse_{[this] { PollHost(); }};
  Keyboard keyboard_{[this] { PollHost(); }, console_};
  Heap heap_;
  HostNames names_;
  bool end_asked_ = false;
  bool stop_asked_ = false;
  std::vector<FileIdentity> read_files_;
  bool sync_files_ = true;
};

// Returns the machine of the run in progress.
Machine& Pc();
// Returns whether a run is in progress.
bool HasMachine();

// Runs `program` on a fresh machine shown by `host`; returns its exit code
// (from Halt, or 0 when it returns normally).
int RunProgram(Host& host, std::vector<std::string> args, const std::function<void()>& program);

}  // namespace pc
