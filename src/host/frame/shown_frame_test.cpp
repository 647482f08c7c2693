/*
 * Checks ShownFrame's incremental painting against a full conversion. Random edits to video
 * memory, the arrow, the display switch and the palette are applied, and after each Update the
 * surface must equal what ConvertFrame, ScaledBlit and DrawArrow paint from scratch. Every pixel
 * that changed must lie in a returned rectangle, and each rectangle must stay inside the surface.
 * A second test checks three things: a rubber band sends only a small area, a version bump with
 * equal bytes sends nothing, and Invalidate sends the whole surface as one rectangle.
 */
#include "host/frame/shown_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "host/frame/frame.h"
#include "host/frame/scaled_blit.h"
#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace {

// Pixels start at a non-black fill, so a pixel the first Update leaves unpainted will not match
// the reference.
struct Surface {
  Surface(int w, int h) : pixels(static_cast<size_t>(w) * h, 0x123456), width(w), height(h) {}
  // The stride equals the width, so rows are packed one after another.
  host::Target target() { return {pixels.data(), width, height, width}; }
  std::vector<uint32_t> pixels;
  int width, height;
};

// Paints `out` (w x h) as a full conversion does: the reference.
void Reference(const pc::Vga& vga, const host::ArrowState& arrow, const host::Layout& layout, int w,
               int h, std::vector<uint32_t>& frame, std::vector<uint32_t>& out) {
  // The arrow is drawn last so that it lies over the picture, as in the surface under test.
  host::ConvertFrame(vga, frame.data());
  const host::Target t{out.data(), w, h, w};
  host::ScaledBlit(frame.data(), layout, t, true);
  if (arrow.visible) host::DrawArrow(arrow.x, arrow.y, layout, t);
}

// Rectangles are half-open: x from r.x up to r.x + r.w - 1.
bool Inside(const std::vector<host::SurfaceRect>& rects, int x, int y) {
  for (const auto& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// XORs a rectangle outline into all planes, as the rubber band does.
void XorOutline(pc::Vga& vga, int x0, int y0, int x1, int y1) {
  // Pixel x of row y is bit 7 - x % 8 of byte y * 80 + x / 8. For example, x = 10 is byte 1 with
  // mask 0x20. Flipping all four planes changes the pixel's colour.
  auto flip = [&](int x, int y) {
    for (int p = 0; p < 4; ++p)
      vga.plane(p)[y * 80 + x / 8] ^= static_cast<uint8_t>(0x80 >> (x % 8));
  };
  for (int x = x0; x <= x1; ++x) {
    flip(x, y0);
    // A one-pixel-high outline skips the second edge; flipping the same pixels twice would cancel
    // out.
    if (y1 != y0) flip(x, y1);
  }
  for (int y = y0 + 1; y < y1; ++y) {
    flip(x0, y);
    if (x1 != x0) flip(x1, y);
  }
  vga.Touch();
}

// Random changes of every kind, after each of which the surface must equal a
// full conversion and every changed pixel must lie in a returned rectangle.
TEST(ShownFrameTest, EveryUpdateMatchesAFullConversionAndReportsEveryChange) {
  struct Case {
    int w, h;
    host::Layout layout;
  } cases[] = {
      {640, 480, {1, 0, 0}},
      {700, 500, {1, 30, 10}},
      {1300, 1000, {2, 10, 20}},
      {600, 400, {1, 0, 0}},  // smaller than the picture: clipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    auto vga = std::make_unique<pc::Vga>();
    vga->SetMode(0x12);
    // A fixed seed makes every run take the same steps, so a failing step can be reproduced.
    std::mt19937 rng(7);
    Surface surface(c.w, c.h);
    host::ShownFrame shown;
    host::ArrowState arrow{true, 100, 100};
    std::vector<uint32_t> frame(pc::kScreenPixels), expected(surface.pixels.size()), before;
    for (int step = 0; step < 200; ++step) {
      // Of seven outcomes, two draw an outline, and one of them (default) changes nothing, which
      // checks that an idle Update keeps the picture.
      switch (rng() % 7) {
        case 0:
        case 1: {
          int x0 = rng() % 640, y0 = rng() % 480;
          XorOutline(*vga, x0, y0, std::min(639, x0 + int(rng() % 200)),
                     std::min(479, y0 + int(rng() % 200)));
          break;
        }
        case 2:
          for (int n = 0; n < 20; ++n) {
            // One byte index among the 80 * 480 = 38400 of a plane.
            int i = rng() % (80 * 480);
            vga->plane(rng() % 4)[i] = static_cast<uint8_t>(rng());
          }
          vga->Touch();
          break;
        case 3:
          // The arrow is hidden one time in five and placed anywhere on the screen.
          arrow = {rng() % 5 != 0, int(rng() % 640), int(rng() % 480)};
          break;
        case 4:
          if (rng() % 4 == 0) vga->set_display_enabled(!vga->display_enabled());
          break;
        case 5:
          if (rng() % 4 == 0)
            vga->set_dac(rng() % 64, {uint8_t(rng() % 64), 0, uint8_t(rng() % 64)});
          break;
        default:
          break;  // nothing changes
      }
      // This copy is taken before Update so the changed pixels can be found afterwards.
      before = surface.pixels;
      const auto& rects = shown.Update(*vga, arrow, c.layout, surface.target());
      Reference(*vga, arrow, c.layout, c.w, c.h, frame, expected);
      ASSERT_EQ(surface.pixels, expected) << "step " << step;
      for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
          // Only changed pixels must be covered; a rectangle may also include pixels that stayed
          // the same.
          if (before[y * c.w + x] != surface.pixels[y * c.w + x]) {
            ASSERT_TRUE(Inside(rects, x, y)) << "step " << step << " at " << x << "," << y;
          }
        }
      }
      // This also holds for the 600 x 400 case, where the picture is clipped by the surface.
      for (const auto& r : rects) {
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.w, c.w);
        ASSERT_LE(r.y + r.h, c.h);
      }
    }
  }
}

TEST(ShownFrameTest, ARubberBandSendsOnlyItsEdges) {
  auto vga = std::make_unique<pc::Vga>();
  vga->SetMode(0x12);
  Surface surface(640, 480);
  host::ShownFrame shown;
  const host::ArrowState arrow{true, 400, 300};
  const host::Layout layout{1, 0, 0};
  // The first Update paints everything and reports it as a single rectangle.
  ASSERT_EQ(shown.Update(*vga, arrow, layout, surface.target()).size(), 1u);  // all of it
  // Nothing changed, so no rectangle is sent.
  EXPECT_TRUE(shown.Update(*vga, arrow, layout, surface.target()).empty());

  XorOutline(*vga, 100, 80, 400, 300);
  long area = 0;
  for (const auto& r : shown.Update(*vga, arrow, layout, surface.target())) area += long{r.w} * r.h;
  // The rectangles may cover less than 15360 pixels, one twentieth of 640 x 480, though the
  // outline spans 301 x 221.
  EXPECT_LT(area, 640 * 480 / 20);

  // Unchanged bytes that the version counter calls changed send nothing.
  vga->Touch();
  EXPECT_TRUE(shown.Update(*vga, arrow, layout, surface.target()).empty());

  // A new surface (the window was resized or exposed) is painted whole.
  shown.Invalidate();
  const auto& all = shown.Update(*vga, arrow, layout, surface.target());
  ASSERT_EQ(all.size(), 1u);
  // The single rectangle covers exactly the 640 x 480 surface.
  EXPECT_EQ(all[0].w * all[0].h, 640 * 480);
}

}  // namespace
