/*
 * Entry points for tests that run the program's code on the emulated machine, all through
 * RunOnBareMachine.
 */
#include "support/program_run.h"

#include <utility>

#include "app/run_time.h"
#include "app/talvex_main.h"
#include "dialog/graphics_startup.h"
#include "mouse/mouse.h"
#include "platform/graph.h"

namespace testing_support {

int RunOnMachine(ScriptedHost& host, const std::function<void()>& body,
                 std::vector<std::string> args, pc::FileSystem* files) {
  return RunOnBareMachine(
      host,
      [&] {
        // Runs inside the run, on the fresh machine, before body.
        InitRunTime();
        body();
      },
      std::move(args), files);
}

int RunTalvex(ScriptedHost& host, std::vector<std::string> args, pc::FileSystem* files) {
  return RunOnBareMachine(
      host, [] { TalvexMain(); }, std::move(args), files);
}

void StartGraphics() {
  InitGraphics(VGA, VGAHi);
  MouseShow();
}

}  // namespace testing_support
