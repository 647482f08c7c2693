#pragma once

#include <string_view>

namespace host {

// Writes all of `text` to the descriptor `fd`; what can't be written (a closed
// pipe, a full disk) is dropped, as a stream drops it. Talvex's own words go
// out through the system's calls: C++ streams would load and touch most of
// the C++ run time's locale code at start (about 640 KB of resident memory).
void WriteAll(int fd, std::string_view text);

}  // namespace host
