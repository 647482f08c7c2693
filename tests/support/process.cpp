/*
 * Starts child processes with posix_spawnp, with stdin from /dev/null and stdout and stderr going
 * to files in a temporary directory, so output is read back from disk rather than from pipes.
 * RunProcess blocks until the child ends. BackgroundProcess keeps the pid, polls it with waitpid
 * and WNOHANG, and keeps the decoded status once it has been collected. WaitFor polls a condition
 * every 20 ms, and HaveTool asks the shell.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/read_file.h"

extern char** environ;

namespace testing_support {

namespace {

// Returns the process's environment with `extra`'s "NAME=VALUE" entries set and
// its bare "NAME" entries removed.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  // The name is the text before the first '=', or the whole entry when there is none, so a bare
  // "NAME" matches "NAME=...".
  auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    // Any extra entry with the same name drops the inherited one, whether that entry sets the
    // variable or removes it.
    for (const auto& x : extra)
      if (name(entry) == name(x)) replaced = true;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& x : extra)
    if (x.find('=') != std::string::npos) env.push_back(x);
  return env;
}

// The pointers stay valid only while v lives unchanged; the list ends with a null, as argv and
// envp need.
std::vector<char*> Pointers(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (auto& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env_extra,
          const std::string& out_path, const std::string& err_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // A non-const copy, so data() yields the char* that posix_spawnp's arrays take.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = Environment(env_extra);
  auto argp = Pointers(args);
  auto envp = Pointers(env);
  pid_t pid = -1;
  // posix_spawnp searches PATH for argp[0]; on failure pid becomes -1.
  if (posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A child ended by a signal decodes as -1.
int Decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env_extra) {
  TempDir dir;
  ProcessResult r;
  int pid = Spawn(argv, env_extra, dir.File("out"), dir.File("err"));
  if (pid > 0) {
    int status = 0;
    // Retries only when a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // When spawning failed, exit_code stays -1.
    r.exit_code = Decode(status);
  }
  r.out = ReadFile(dir.File("out"));
  r.err = ReadFile(dir.File("err"));
  return r;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv,
                                     const std::vector<std::string>& env_extra) {
  pid_ = Spawn(argv, env_extra, output_.File("out"), output_.File("err"));
  // A failed spawn counts as finished with status -1, so Kill and the destructor do nothing.
  if (pid_ <= 0) done_ = true;
}

BackgroundProcess::~BackgroundProcess() {
  if (!Finished()) {
    // Kills and reaps a child that is still running, waiting up to 5 s.
    Kill(SIGKILL);
    Wait(std::chrono::milliseconds(5000));
  }
}

bool BackgroundProcess::Finished() {
  if (done_) return true;
  int status = 0;
  // waitpid returns pid_ only once the child has ended. After that the status is kept and never
  // asked for again.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = Decode(status);
    done_ = true;
  }
  return done_;
}

int BackgroundProcess::Wait(std::chrono::milliseconds timeout) {
  if (WaitFor([&] { return Finished(); }, timeout)) return status_;
  // -2 cannot be confused with -1, the code for a child ended by a signal.
  return -2;
}

std::string BackgroundProcess::Output() {
  return ReadFile(output_.File("out")) + ReadFile(output_.File("err"));
}

std::string BackgroundProcess::StandardOutput() { return ReadFile(output_.File("out")); }

void BackgroundProcess::Kill(int signal) {
  if (!done_ && pid_ > 0) ::kill(pid_, signal);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    // The condition is tested before the deadline, so it is tested at least once even with a zero
    // timeout.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool HaveTool(const std::string& name) {
  // The name goes inside single quotes in a shell command; a status of 0 means it was found.
  return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace testing_support
