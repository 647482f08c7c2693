#pragma once

// The emulated screen's planes for tests: copies to compare and to put back.

#include <array>
#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace testing_support {

// Copies of the four planes: the visible part (kScreenPlaneBytes each) or all of them.
using Planes = std::array<std::vector<uint8_t>, 4>;

// Returns the visible part of the four planes of `m`.
Planes ScreenPlanes(pc::Machine& m);
// Returns the visible part of the four planes of the current machine.
inline Planes ScreenPlanes() { return ScreenPlanes(pc::Pc()); }
// Returns the whole of the four planes of `m` (kPlaneBytes each), beyond the screen too.
Planes AllPlanes(pc::Machine& m);
// Puts the visible part of the current machine's four planes back as `planes` holds it.
void RestoreScreenPlanes(const Planes& planes);

}  // namespace testing_support
