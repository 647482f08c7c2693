#include "host/aids/overlay.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/frame/frame.h"
#include "host/frame/scaled_blit.h"
#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace {

// The magnifier moves with the pointer and goes off again in a window whose
// frame is updated piece by piece: after every step the window is exactly a
// full conversion with the overlay drawn where it is now, and nothing is left
// of where it was; every changed pixel is in a rectangle to send.
TEST(AidOverlay, ThePictureComesBackWhereTheMagnifierWas) {
  struct Case {
    int w, h;
  } cases[] = {{640, 480}, {1400, 1000}};  // the second with black borders around
  pc::Vga vga;
  vga.SetMode(0x12);
  std::mt19937 rng(3);
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 480 * pc::kBytesPerRow; ++i) vga.plane(p)[i] = static_cast<uint8_t>(rng());
  vga.Touch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const host::Layout l = host::CentreIn(c.w, c.h);
    std::vector<uint32_t> win(static_cast<size_t>(c.w) * c.h, 0x123456), want(win.size()),
        frame(pc::kScreenPixels);
    const host::Target t{win.data(), c.w, c.h, c.w};
    host::ShownFrame shown;
    host::AidOverlay overlay;
    host::Magnifier m;
    struct Step {
      int x, y, notches;
    } steps[] = {{100, 100, 1}, {101, 100, 0},  {600, 50, 1}, {30, 400, 0},
                 {300, 240, 1}, {320, 250, -3}, {320, 250, 0}};
    for (const Step& s : steps) {
      m.Turn(s.notches);
      const host::ArrowState arrow{true, s.x, s.y};
      const std::vector<uint32_t> before = win;
      const host::AidRect back = overlay.TakeBack(shown, t);
      std::vector<host::SurfaceRect> sent = shown.Update(vga, arrow, l, t);
      const host::AidRect drawn = overlay.Draw(vga, m, {s.x, s.y}, l, t);
      for (const host::AidRect& r : {back, drawn}) sent.push_back({r.x, r.y, r.w, r.h});
      EXPECT_EQ(drawn.empty(), !m.on());

      host::ConvertFrame(vga, frame.data());
      const host::Target wt{want.data(), c.w, c.h, c.w};
      host::ScaledBlit(frame.data(), l, wt, true);
      host::DrawArrow(s.x, s.y, l, wt);
      host::DrawAidOverlay(vga, m, {s.x, s.y}, l, wt);
      int wrong = 0, unsent = 0;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          const size_t i = static_cast<size_t>(y) * c.w + x;
          if (win[i] != want[i]) ++wrong;
          if (win[i] == before[i]) continue;
          bool in = false;
          for (const auto& r : sent) in |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          if (!in) ++unsent;
        }
      ASSERT_EQ(wrong, 0) << "pointer " << s.x << "," << s.y << " zoom " << m.zoom();
      ASSERT_EQ(unsent, 0) << "pointer " << s.x << "," << s.y << " zoom " << m.zoom();
    }
  }
}

}  // namespace
