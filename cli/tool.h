#pragma once

// What talvex-clip and talvex-picture say and how they end, from one place:
// the exit codes, the messages on standard error ("NAME: what"), the text on
// standard output (its first failure kept with the system's reason), and the
// version the build gives.

#include <string>
#include <string_view>

namespace cli {

// The exit codes: all well; the input is not what was wanted (a bad clip, a
// picture Talvex would not show as it is); a usage, read or write error.
enum Exit : int { kOk = 0, kBadInput = 1, kFailed = 2 };

// Names the program in every message; called once at the start.
void SetProgram(const char* name);
const std::string& Program();

// Says "NAME: what" on standard error; returns `code`.
int Fail(const std::string& what, int code = kFailed);
// Says "NAME: what" and how to get help; returns kFailed.
int UsageError(const std::string& what);
// Says "NAME: what" on standard error.
void Note(const std::string& what);

// Writes `text` to standard output; a failure is kept for Finish.
void Print(std::string_view text);
// Returns "NAME VERSION\n", the version the build was given.
std::string VersionLine();

// Ends standard output, writes or not (closing it reports what a file system
// kept back). Returns `status`, or kFailed with the system's reason said when
// standard output failed.
int Finish(int status);

}  // namespace cli
