#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/message_boxes.h"
#include "app/save_box.h"
#include "app/talvex_main.h"
#include "dialog/dialog.h"
#include "host/real_host.h"
#include "host/saves/record_option.h"
#include "host/saves/saved_clips.h"
#include "host/talvex_options.h"
#include "host/terminal/desktop_notice.h"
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

// The window and the terminal, with the note on the picture and the list of
// the clips saved: the file the program opens first is the picture, and each
// file it creates is a clip, as the machine's file layer tells.
class NotingHost : public host::RealHost {
 public:
  NotingHost(pcx_layout::PictureNote& note, host::SavedClips& saved) : note_(note), saved_(saved) {}
  void RunStarting(pc::Machine& machine) override {
    host::RealHost::RunStarting(machine);  // the window's saved notice
    pc::FileObserver observer;
    observer.opened = [this, &machine](const std::string& path) {
      if (picture_.empty()) picture_ = path;
      note_.Opened(machine.files().files(), path);
    };
    observer.created = [this](const std::string& path, uint64_t, bool) {
      const host::ScreenArea& r = Saving();
      saved_.Saved({picture_, path, r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1});
    };
    machine.add_file_observer(std::move(observer));
  }

 private:
  pcx_layout::PictureNote& note_;
  host::SavedClips& saved_;
  std::string picture_;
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
  std::string record;
  host::SavedClips saved;
  std::string failure = host::TakeRecordOption(&args, &record);
  if (failure.empty() && !record.empty()) failure = saved.RecordTo(record);
  if (!failure.empty()) {
    host::WriteAll(STDERR_FILENO, "talvex: " + failure + "\n");
    return 2;
  }
  // Ctrl+C, a hang-up and a polite kill end the run at its next poll of the
  // keyboard or mouse, once a save in progress is complete or rolled back.
  os::EndAtNextPoll(OnInterrupt);
  host::DesktopNotice notice;  // started from the desktop: the words are shown in a window too
  pcx_layout::PictureNote note(
      [&notice](std::string_view text) {
        host::WriteAll(STDERR_FILENO, text);
        notice.Tell(text);
      },
      "talvex");
  NotingHost host(note, saved);
  host.KeepAidsClearOf(ProgramBoxes());
  host.WatchProgramBoxes(ProgramBoxes()[0], ProgramBoxes()[1]);
  os::RealFileSystem files;
  const int code = pc::RunProgram(host, std::move(args), TalvexMain, files);
  notice.RunEnded(code);
  // The end of the run cleared the terminal: the note is told again below.
  if (::isatty(STDOUT_FILENO) != 0 && ::isatty(STDERR_FILENO) != 0) note.Repeat();
  // On a terminal, what was saved and how to cut it again.
  if (::isatty(STDOUT_FILENO) != 0) host::WriteAll(STDOUT_FILENO, saved.Summary());
  return code;
}
