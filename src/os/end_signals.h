#pragma once

// How every program of the project ends on a signal:
//
// clang-format off
// | Signal                  | talvex                               | talvex-clip, talvex-picture                                     |
// |-------------------------|--------------------------------------|-----------------------------------------------------------------|
// | SIGINT, SIGTERM, SIGHUP | ends at its next poll, exit code 255 | files being written removed, exit 128 + signal (130, 143, 129)  |
// | SIGXFSZ, SIGPIPE        | the write fails as a write error     | the same                                                        |
// clang-format on

namespace os {

// talvex: `on_end` (safe in a signal handler) notes SIGINT, SIGTERM and
// SIGHUP for the run, which ends at its next poll of the keyboard or mouse
// ("^C", exit code 255), once a save in progress is complete or rolled back.
void EndAtNextPoll(void (*on_end)(int));

// Command-line tools: SIGINT, SIGTERM and SIGHUP remove every file being
// written aside and end the process with 128 + the signal; one that was
// ignored when the process started (nohup) stays ignored, as in shell tools.
void EndAsShellTool();

}  // namespace os
