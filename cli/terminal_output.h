#pragma once

// Binary output meant for a file or a pipe is not poured onto a terminal.

#include <string>

namespace cli {

// Returns an empty string when `output` (`-`: standard output) may take
// binary bytes, or the refusal when it is standard output on a terminal.
std::string RefuseTerminal(const std::string& output);

}  // namespace cli
