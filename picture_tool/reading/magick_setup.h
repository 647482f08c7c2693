#pragma once

// The image library started with the program's own security policy, so that
// nothing rests on the system's: no program started, no decoder but the
// eight formats', no temporary files, bounded memory and time.

#include <cstdint>

namespace picture_tool {

// The memory the image library may hold for pixels; past it a decode fails.
constexpr uint64_t kMagickMemory = 320ull << 20;

// Starts the image library once; later calls do nothing. A fatal error of
// the library ends the program with one line and exit status 2.
void StartMagick();

}  // namespace picture_tool
