#pragma once

// How every program of the project ends on a signal, one table:
//
// | Signal                  | talvex                                   | talvex-clip,
// talvex-picture |
// |-------------------------|------------------------------------------|-----------------------------|
// | SIGINT, SIGTERM, SIGHUP | ends at its next key read, exit code 255 | files being written
// removed, exit 128 + signal (130, 143, 129) | | SIGXFSZ, SIGPIPE        | the write fails as a
// write error         | the same                    |

namespace pc {

// talvex: `on_end` (safe in a signal handler) notes SIGINT, SIGTERM and
// SIGHUP for the run, which ends at its next key read as Ctrl-Break does.
void EndAtNextKeyRead(void (*on_end)(int));

// Command-line tools: SIGINT, SIGTERM and SIGHUP remove every file being
// written aside and end the process with 128 + the signal; one that was
// ignored when the process started (nohup) stays ignored, as in shell tools.
void EndAsShellTool();

}  // namespace pc
