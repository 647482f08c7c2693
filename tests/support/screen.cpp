#include "support/screen.h"

#include "dialog/dialog.h"
#include "dialog/graphics_startup.h"
#include "mouse/mouse.h"
#include "platform/graph.h"

namespace testing_support {

Planes ScreenPlanes(pc::Machine& m) {
  Planes p;
  for (int i = 0; i < 4; ++i) p[i].assign(m.vga().plane(i), m.vga().plane(i) + 80 * 480);
  return p;
}

void StartGraphics() {
  InitGraphics(VGA, VGAHi);
  MouseShow();
}

}  // namespace testing_support
