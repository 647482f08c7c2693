#include <csignal>
#include <string>
#include <vector>

#include "app/talvex_main.h"
#include "host/real_host.h"
#include "pc/machine.h"

namespace {
extern "C" void OnInterrupt(int) { host::NoteInterrupt(); }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::signal(SIGINT, OnInterrupt);
  host::RealHost host;
  return pc::RunProgram(host, std::move(args), TalvexMain);
}
