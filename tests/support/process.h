#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace testing_support {

// Result of a finished child process.
struct ProcessResult {
  int exit_code = -1;  // -1 when it did not end normally
  std::string out;
  std::string err;
};

// Runs `argv` with `env_extra` ("NAME=value" set, a bare "NAME" removed), stdin from /dev/null;
// returns its exit code and output.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env_extra = {});

// A child process running in the background.
class BackgroundProcess {
 public:
  BackgroundProcess(const std::vector<std::string>& argv,
                    const std::vector<std::string>& env_extra = {});
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  int pid() const { return pid_; }
  // Returns whether the process has ended (collecting its status).
  bool Finished();
  // Returns the exit code after waiting up to `timeout`, or -2 on a time-out.
  int Wait(std::chrono::milliseconds timeout);
  // Returns everything it wrote to stdout / stderr so far.
  std::string Output();
  // Returns what it wrote to stdout so far.
  std::string StandardOutput();
  void Kill(int signal);

 private:
  int pid_ = -1;
  int status_ = -1;
  bool done_ = false;
  TempDir output_;  // holds its stdout and stderr
};

// Returns true once `condition` holds, polling until `timeout` passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Returns whether an executable named `name` is on the PATH.
bool HaveTool(const std::string& name);

}  // namespace testing_support
