/*
 * Copies the emulated VGA's four planes out as byte vectors and puts them back into the current
 * machine, calling Touch after writing. Restoring writes each vector's whole length from the start
 * of its plane.
 */
#include "support/screen.h"

#include <algorithm>

namespace testing_support {

Planes ScreenPlanes(pc::Machine& m) {
  Planes p;
  for (int i = 0; i < 4; ++i)
    p[i].assign(m.vga().plane(i), m.vga().plane(i) + pc::kScreenPlaneBytes);
  return p;
}

Planes AllPlanes(pc::Machine& m) {
  Planes p;
  for (int i = 0; i < 4; ++i) p[i].assign(m.vga().plane(i), m.vga().plane(i) + pc::kPlaneBytes);
  return p;
}

void RestoreScreenPlanes(const Planes& planes) {
  pc::Vga& vga = pc::Pc().vga();
  for (int i = 0; i < 4; ++i) std::copy(planes[i].begin(), planes[i].end(), vga.plane(i));
  vga.Touch();
}

}  // namespace testing_support
