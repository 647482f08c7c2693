#pragma once

// Shared pieces of the fuzz targets: a quiet machine to run code on.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace fuzz_support {

// Runs `body` on a fresh machine whose script is spent after `grace` idle polls.
inline int Run(testing_support::ScriptedHost& host, const std::function<void()>& body,
               int grace = 50) {
  host.set_grace_polls(grace);
  try {
    return testing_support::RunOnMachine(host, body);
  } catch (const testing_support::ScriptSpent&) {
    return -1;
  }
}

// Returns a path in a folder private to this process; the folder is removed
// when the fuzzer exits (a crash keeps it beside the artifact).
inline std::string ScratchPath(const std::string& name) {
  static testing_support::TempDir scratch;
  return scratch.File(name);
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz_support
