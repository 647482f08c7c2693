#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "app/talvex_main.h"
#include "host/real_host.h"
#include "pc/end_signals.h"
#include "pc/machine.h"
#include "pcx_layout/picture_note.h"

namespace {
extern "C" void OnInterrupt(int) { host::NoteInterrupt(); }

// The window and the terminal, with the desk's note on the picture: the file
// the program opens first is the picture, as the machine's file layer tells.
class DeskHost : public host::RealHost {
 public:
  explicit DeskHost(pcx_layout::PictureNote& note) : note_(note) {}
  void RunStarting(pc::Machine& machine) override {
    pc::FileObserver observer;
    observer.opened = [this, &machine](const std::string& path) {
      note_.Opened(machine.files().files(), path);
    };
    machine.set_file_observer(std::move(observer));
  }

 private:
  pcx_layout::PictureNote& note_;
};

}  // namespace

int main(int argc, char** argv) {
  // Standard input, output and error stay where the terminal's text goes:
  // when closed, they are opened on /dev/null before any other file (the X
  // connection among them) could take their numbers.
  for (int fd = 0; fd <= 2; ++fd)
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", O_RDWR);
  std::vector<std::string> args(argv + 1, argv + argc);
  // Ctrl+C, a hang-up and a polite kill all end the run at its next key read,
  // so a save in progress is completed or rolled back first.
  pc::EndAtNextKeyRead(OnInterrupt);
  pcx_layout::PictureNote note(std::cerr, "talvex");
  DeskHost host(note);
  const int code = pc::RunProgram(host, std::move(args), TalvexMain);
  // The end of the run cleared the terminal: the note is told again below.
  if (::isatty(STDOUT_FILENO) != 0 && ::isatty(STDERR_FILENO) != 0) note.Repeat();
  return code;
}
