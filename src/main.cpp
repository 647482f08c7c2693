#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/talvex_main.h"
#include "host/real_host.h"
#include "pc/end_signals.h"
#include "pc/machine.h"

namespace {
extern "C" void OnInterrupt(int) { host::NoteInterrupt(); }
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
  host::RealHost host;
  return pc::RunProgram(host, std::move(args), TalvexMain);
}
