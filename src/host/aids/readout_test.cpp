/*
 * Checks the readout's lines, then that the overlay writes the colour index of the pointer's own
 * pixel and the drag's size into the readout area at scales 1 and 2, and draws nothing while off.
 */
#include "host/aids/readout.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/aids/aid_text.h"
#include "host/aids/overlay.h"
#include "pc/video/vga.h"

namespace {

TEST(ReadoutLines, PositionColourAndSizeWhileDragging) {
  struct Case {
    host::Readout r;
    std::vector<std::string> lines;
  } cases[] = {
      {{0, 0, 0, false, 0, 0}, {"0,0  colour 0"}},
      {{639, 479, 15, false, 9, 9}, {"639,479  colour 15"}},
      {{12, 34, 7, true, 131, 71}, {"12,34  colour 7", "131 x 71"}},
  };
  for (const Case& c : cases) EXPECT_EQ(host::ReadoutLines(c.r), c.lines);
}

// Returns the window as an ASCII picture of one area: '#' for `ink`, '.' otherwise.
std::string Ink(const std::vector<uint32_t>& px, int pitch, int x, int y, int w, int h,
                uint32_t ink) {
  std::string s;
  for (int r = 0; r < h; ++r) {
    // Each row ends in a newline, so a failing comparison prints as a picture.
    for (int c = 0; c < w; ++c) s += px[(y + r) * pitch + x + c] == ink ? '#' : '.';
    s += '\n';
  }
  return s;
}

// The readout under the lens names the colour index of the pixel under the
// pointer, not of a neighbour, and the size of the drag; the text scales with the picture.
TEST(DrawAidOverlay, ReadoutNamesThePixelUnderThePointer) {
  pc::Vga vga;
  vga.SetMode(0x12);
  // Pixel (201, 150) has colour 13; its neighbours other colours.
  for (int p = 0; p < 4; ++p) {
    // Plane p holds bit p of the colour index, and pixel x is bit 0x80 >> (x % 8) of byte x / 8,
    // so 13 sets planes 0, 2 and 3.
    if (13 & (1 << p)) vga.plane(p)[150 * pc::kBytesPerRow + 201 / 8] |= 0x80 >> (201 % 8);
    // The left neighbour gets 2 and the pixel below gets 5, so a readout one pixel off names
    // another index.
    if (2 & (1 << p)) vga.plane(p)[150 * pc::kBytesPerRow + 200 / 8] |= 0x80 >> (200 % 8);
    if (5 & (1 << p)) vga.plane(p)[151 * pc::kBytesPerRow + 201 / 8] |= 0x80 >> (201 % 8);
  }
  for (int scale : {1, 2}) {
    const host::Layout l{scale, 0, 0};
    const int w = 640 * scale, h = 480 * scale;
    std::vector<uint32_t> win(static_cast<size_t>(w) * h, 0x123456);
    std::vector<uint32_t> want(win.size(), 0);
    host::Magnifier m;
    // Two notches give 8x, the zoom the panel is placed with below.
    m.Turn(2);
    const host::Target t{win.data(), w, h, w};
    // The colour passed as 0 is read again from video memory, so the text must say 13.
    const host::AidRect r = host::DrawAidOverlay(vga, m, {201, 150, 0, true, 31, 4}, l, t);
    ASSERT_FALSE(r.empty());
    const host::AidPanel p = host::PlaceAidPanel(l, w, h, 201, 150, 8);
    EXPECT_EQ(r.x, p.panel.x);
    EXPECT_EQ(r.h, p.panel.h);
    const host::Target wt{want.data(), w, h, w};
    // Text starts kPad, 2 * scale, inside the area; the second line sits ten panel pixels lower,
    // at 12 * scale.
    host::DrawAidText("201,150  colour 13", p.readout.x + 2 * scale, p.readout.y + 2 * scale, scale,
                      host::kAidTextColour, wt);
    host::DrawAidText("31 x 4", p.readout.x + 2 * scale, p.readout.y + 12 * scale, scale,
                      host::kAidTextColour, wt);
    const auto& a = p.readout;
    EXPECT_EQ(Ink(win, w, a.x, a.y, a.w, a.h, host::kAidTextColour),
              Ink(want, w, a.x, a.y, a.w, a.h, host::kAidTextColour))
        << "scale " << scale;
  }
}

TEST(DrawAidOverlay, DrawsNothingWhileOff) {
  pc::Vga vga;
  vga.SetMode(0x12);
  std::vector<uint32_t> win(640 * 480, 0x123456);
  const host::Target t{win.data(), 640, 480, 640};
  EXPECT_TRUE(host::DrawAidOverlay(vga, host::Magnifier{}, {1, 1}, {1, 0, 0}, t).empty());
  for (uint32_t p : win) ASSERT_EQ(p, 0x123456u);
}

}  // namespace
