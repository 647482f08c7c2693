#include "support/screen.h"

#include <algorithm>

#include "dialog/dialog.h"
#include "dialog/graphics_startup.h"
#include "mouse/mouse.h"
#include "platform/graph.h"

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

void StartGraphics() {
  InitGraphics(VGA, VGAHi);
  MouseShow();
}

}  // namespace testing_support
