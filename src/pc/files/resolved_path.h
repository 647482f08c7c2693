#pragma once

#include <string>

namespace pc {

// Returns `path` from the root ("/" first), its "." and ".." parts resolved
// and its empty parts dropped, by the name alone (links are not looked at).
std::string ResolvedPath(const std::string& path);

}  // namespace pc
