#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "app/message_boxes.h"
#include "app/save_box.h"
#include "app/talvex_main.h"
#include "dialog/dialog.h"
#include "host/desk_options.h"
#include "host/real_host.h"
#include "pc/end_signals.h"
#include "pc/machine.h"

namespace {
extern "C" void OnInterrupt(int) { host::NoteInterrupt(); }

// Returns the program's boxes with their title bands, in screen pixels: the
// window's magnifier stays off them.
std::vector<host::DeskScreenArea> ProgramBoxes() {
  std::vector<host::DeskScreenArea> areas;
  for (const TBoxRect& b : {kSaveBox, kErrorBox})
    areas.push_back({b.X1, b.Y1 - kTitleBandHeight, b.X2, b.Y2});
  return areas;
}
}  // namespace

int main(int argc, char** argv) {
  // Standard input, output and error stay where the terminal's text goes:
  // when closed, they are opened on /dev/null before any other file (the X
  // connection among them) could take their numbers.
  for (int fd = 0; fd <= 2; ++fd)
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", O_RDWR);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto code = host::AnswerDeskOption(args, TALVEX_VERSION, std::cout)) return *code;
  // Ctrl+C, a hang-up and a polite kill end the run at its next poll of the
  // keyboard or mouse, once a save in progress is complete or rolled back.
  pc::EndAtNextPoll(OnInterrupt);
  host::RealHost host;
  host.KeepDeskClearOf(ProgramBoxes());
  return pc::RunProgram(host, std::move(args), TalvexMain);
}
