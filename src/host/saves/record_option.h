#pragma once

// `talvex --record FILE PICTURE`: talvex's own option (not the program's), taken off the command
// line before the program sees it.

#include <string>
#include <vector>

namespace host {

// When `args` (without the program name) start with `--record FILE`, takes
// both words off and puts FILE in *file. Returns "" or the usage error.
std::string TakeRecordOption(std::vector<std::string>* args, std::string* file);

}  // namespace host
