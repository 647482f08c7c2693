#pragma once

// Helpers for the toolkit's tests: graphics start-up on the scripted machine,
// screen snapshots and a check of where a text was drawn.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialog/graphics_startup.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/screen.h"
#include "support/scripted_host.h"

namespace dialog_testing {

using testing_support::Planes;
using testing_support::ScreenPlanes;

// Fills the whole screen with random pixels.
inline void RandomPicture(uint32_t seed) {
  std::mt19937 rng(seed);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < pc::kPlaneBytes; ++k) pc::Pc().vga().plane(i)[k] = rng() & 0xFF;
  pc::Pc().vga().Touch();
}

inline int Pixel(int x, int y) { return pc::Pc().vga().Pixel(x, y); }

// Returns whether `text` in `color` has its top-left corner at (x, y): in the
// text's box and a one-pixel margin around it, the pixels of that colour are
// exactly those that OutTextXY lights there.
inline bool TextDrawnAt(int x, int y, const std::string& text, int color) {
  const int x1 = x - 1, y1 = y - 1, x2 = x + 8 * static_cast<int>(text.size()), y2 = y + 8;
  std::vector<bool> seen, expected;
  for (int py = y1; py <= y2; ++py)
    for (int px = x1; px <= x2; ++px) seen.push_back(Pixel(px, py) == color);
  const Planes before = ScreenPlanes();
  const uint16_t old_color = GetColor(), old_mode = GetWriteMode();
  SetWriteMode(CopyPut);
  SetFillStyle(SolidFill, color == 0 ? 15 : 0);
  Bar(x1, y1, x2, y2);
  SetColor(color);
  OutTextXY(x, y, text);
  for (int py = y1; py <= y2; ++py)
    for (int px = x1; px <= x2; ++px) expected.push_back(Pixel(px, py) == color);
  testing_support::RestoreScreenPlanes(before);
  SetColor(old_color);
  SetWriteMode(old_mode);
  return seen == expected;
}

// Returns whether every pixel of the rectangle has colour `color`.
inline bool AreaIs(int x1, int y1, int x2, int y2, int color) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Pixel(x, y) != color) return false;
  return true;
}

// Runs `body` on a fresh machine in graphics mode; expects a normal end.
inline void OnScreen(const std::function<void()>& body) {
  testing_support::ScriptedHost host;
  int code = testing_support::RunOnMachine(host, [&] {
    InitGraphics(VGA, VGAHi);
    body();
  });
  EXPECT_EQ(code, 0);
}

}  // namespace dialog_testing
