/*
 * Refuses standard output on a terminal; named files and pipes are allowed.
 */
#include "terminal_output.h"

#include <unistd.h>

namespace cli {

std::string RefuseTerminal(const std::string& output) {
  if (output != "-" || ::isatty(STDOUT_FILENO) == 0) return "";
  return "standard output is a terminal: name a file with -o";
}

}  // namespace cli
