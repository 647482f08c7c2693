#pragma once

// The command line of talvex-clip and talvex-picture, read one way: options as
// getopt_long reads them (`-oOUT`, `-o OUT`, `--output=OUT`, `--output OUT`),
// `--` ends the options, `-` is an operand, and `--help` (or `-h`) and
// `--version` are known after every command.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

// One option a command takes: its letter (0: none), its long name, and
// whether it takes a value.
struct Option {
  char letter;
  const char* name;
  bool takes_value;
};

struct Parsed {
  // The options given, by long name, in order; a flag's value is "".
  std::vector<std::pair<std::string, std::string>> given;
  std::vector<std::string> operands;
  bool help = false, version = false;

  // Returns whether the option `name` was given.
  bool Has(std::string_view name) const;
  // Returns the value given last to `name`, or `fallback`.
  std::string Value(std::string_view name, const std::string& fallback = "") const;
};

// Reads `words` into *parsed; returns an empty string or the usage error.
std::string Parse(const std::vector<std::string>& words, const std::vector<Option>& options,
                  Parsed* parsed);

}  // namespace cli
