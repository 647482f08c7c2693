#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/files/file_layer.h"
#include "pc/files/file_system.h"
#include "pc/files/host_names.h"
#include "pc/heap.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse_driver.h"
#include "pc/video/console_output.h"
#include "pc/video/text_memory.h"
#include "pc/video/vga.h"
#include "pc/video/video_bios.h"

namespace pc {

// The emulated PC that one run of the program sees.
class Machine {
 public:
  // `args` are the program's arguments without the program name. `files`:
  // the file system the program's files are on (the host's own, or memory).
  Machine(Host& host, std::vector<std::string> args, FileSystem& files);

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
  // The file layer that DOS gives the program's files.
  FileLayer& files() { return files_; }
  // Host side: adds a listener to the files the program reads and creates.
  void add_file_observer(FileObserver observer) { files_.AddObserver(std::move(observer)); }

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
  FileLayer files_;
};

// Returns the machine of the run in progress.
Machine& Pc();
// Returns whether a run is in progress.
bool HasMachine();

// Returns the UTF-8 text that code `code` shows on the running machine's text
// screen (its code page 437 glyph when no machine runs).
std::string ScreenText(uint8_t code);

// Runs `program` on a fresh machine shown by `host`, its files on `files`;
// returns its exit code (from Halt, or 0 when it returns normally).
int RunProgram(Host& host, std::vector<std::string> args, const std::function<void()>& program,
               FileSystem& files);

}  // namespace pc
