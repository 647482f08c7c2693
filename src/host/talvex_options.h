#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The desktop's own command-line options, answered before the program starts:
// `--help` (the usage, the keys, the window's aids and the exit codes) and
// `--version`. Everything else, `./--help.pcx` among it, is the program's.
// Returns the exit code when `args` (without the program name) start with
// one of them, after handing the answer to `out`; nothing otherwise.
std::optional<int> AnswerTalvexOption(const std::vector<std::string>& args,
                                      std::string_view version,
                                      const std::function<void(std::string_view)>& out);

}  // namespace host
