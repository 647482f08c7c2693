#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/message_boxes.h"
#include "app/save_box.h"
#include "app/talvex_main.h"
#include "dialog/dialog.h"
#include "host/real_host.h"
#include "host/talvex_options.h"
#include "host/terminal/write_all.h"
#include "os/end_signals.h"
#include "os/real_file_system.h"
#include "os/standard_streams.h"
#include "pc/machine.h"
#include "pcx_layout/picture_note.h"

namespace {
extern "C" void OnInterrupt(int) { host::NoteInterrupt(); }

// Returns the program's boxes with their title bands, in screen pixels: the
// window's magnifier stays off them.
std::vector<host::ScreenArea> ProgramBoxes() {
  std::vector<host::ScreenArea> areas;
  for (const TBoxRect& b : {kSaveBox, kErrorBox})
    areas.push_back({b.X1, b.Y1 - kTitleBandHeight, b.X2, b.Y2});
  return areas;
}

// The window and the terminal, with the note on the picture: the file
// the program opens first is the picture, as the machine's file layer tells.
class NotingHost : public host::RealHost {
 public:
  explicit NotingHost(pcx_layout::PictureNote& note) : note_(note) {}
  void RunStarting(pc::Machine& machine) override {
    host::RealHost::RunStarting(machine);  // the window's saved notice
    pc::FileObserver observer;
    observer.opened = [this, &machine](const std::string& path) {
      note_.Opened(machine.files().files(), path);
    };
    machine.add_file_observer(std::move(observer));
  }

 private:
  pcx_layout::PictureNote& note_;
};

}  // namespace

int main(int argc, char** argv) {
  // Standard input, output and error stay where the terminal's text goes:
  // when closed, they are opened on /dev/null before any other file (the X
  // connection among them) could take their numbers.
  os::HoldClosedStandardStreams(os::ClosedStream::kDiscards);
  std::vector<std::string> args(argv + 1, argv + argc);
  auto to_stdout = [](std::string_view text) { host::WriteAll(STDOUT_FILENO, text); };
  if (auto code = host::AnswerTalvexOption(args, TALVEX_VERSION, to_stdout)) return *code;
  // Ctrl+C, a hang-up and a polite kill end the run at its next poll of the
  // keyboard or mouse, once a save in progress is complete or rolled back.
  os::EndAtNextPoll(OnInterrupt);
  pcx_layout::PictureNote note([](std::string_view text) { host::WriteAll(STDERR_FILENO, text); },
                               "talvex");
  NotingHost host(note);
  host.KeepAidsClearOf(ProgramBoxes());
  os::RealFileSystem files;
  const int code = pc::RunProgram(host, std::move(args), TalvexMain, files);
  // The end of the run cleared the terminal: the note is told again below.
  if (::isatty(STDOUT_FILENO) != 0 && ::isatty(STDERR_FILENO) != 0) note.Repeat();
  return code;
}
