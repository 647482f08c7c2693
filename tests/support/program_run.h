#pragma once

// Runs of the program's own code on the emulated PC, for its tests.

#include <functional>
#include <string>
#include <vector>

#include "support/scripted_host.h"

namespace testing_support {

// Runs `body` on a fresh machine shown by `host`, after the start of a run
// (InitRunTime), its files on `files` (nullptr: the host's); returns the exit code.
int RunOnMachine(ScriptedHost& host, const std::function<void()>& body,
                 std::vector<std::string> args = {}, pc::FileSystem* files = nullptr);
// Runs the whole program with `args`, its files on `files` (nullptr: the
// host's); returns the exit code.
int RunTalvex(ScriptedHost& host, std::vector<std::string> args, pc::FileSystem* files = nullptr);

// Enters graphics on the current machine with the pointer shown, as the
// program does before its selection loop.
void StartGraphics();

}  // namespace testing_support
