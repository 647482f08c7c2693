#include "host/frame/scaled_blit.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/frame/frame.h"
#include "pc/video/screen_size.h"

namespace {

constexpr uint32_t kMarker = 0x123456;

// A frame whose every pixel is distinct: its own index plus one.
std::vector<uint32_t> NumberedFrame() {
  std::vector<uint32_t> f(pc::kScreenPixels);
  for (int i = 0; i < pc::kScreenPixels; ++i) f[i] = i + 1;
  return f;
}

struct Canvas {
  Canvas(int width, int height)
      : pixels((height + 2) * (width + 8), kMarker), w(width), h(height) {}
  // Row pitch wider than the width, plus a guard row, so stray writes show.
  host::Target target() { return {pixels.data() + (w + 8), w, h, w + 8}; }
  uint32_t at(int x, int y) const { return pixels[(y + 1) * (w + 8) + x]; }
  bool guards_intact() const {
    for (int x = 0; x < w + 8; ++x)
      if (pixels[x] != kMarker || pixels[(h + 1) * (w + 8) + x] != kMarker) return false;
    for (int y = 1; y <= h; ++y)
      for (int x = w; x < w + 8; ++x)
        if (pixels[y * (w + 8) + x] != kMarker) return false;
    return true;
  }
  std::vector<uint32_t> pixels;
  int w, h;
};

TEST(ScaledBlit, EachPixelBecomesABlockAndTheRestTurnsBlack) {
  const auto frame = NumberedFrame();
  Canvas c(1300, 970);
  const host::Layout l{2, 10, 5};
  host::ScaledBlit(frame.data(), l, c.target(), true);
  struct Probe {
    int sx, sy;
  } probes[] = {{0, 0}, {3, 4}, {639, 0}, {0, 479}, {639, 479}, {321, 200}};
  for (const Probe& p : probes)
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        ASSERT_EQ(c.at(10 + 2 * p.sx + dx, 5 + 2 * p.sy + dy), frame[p.sy * 640 + p.sx])
            << p.sx << "," << p.sy;
  EXPECT_EQ(c.at(9, 5), 0u);
  EXPECT_EQ(c.at(10, 4), 0u);
  EXPECT_EQ(c.at(1290, 500), 0u);
  EXPECT_EQ(c.at(500, 965), 0u);
  EXPECT_TRUE(c.guards_intact());
}

TEST(ScaledBlit, ClipsToSmallOrOffsetTargets) {
  const auto frame = NumberedFrame();
  struct Case {
    int w, h;
    host::Layout layout;
  } cases[] = {
      {100, 50, {1, 0, 0}},  {100, 50, {3, 0, 0}},    {700, 500, {1, -30, -20}},
      {50, 40, {2, 45, 35}}, {30, 30, {1, 100, 100}},
  };
  for (const Case& k : cases) {
    Canvas c(k.w, k.h);
    host::ScaledBlit(frame.data(), k.layout, c.target(), true);
    EXPECT_TRUE(c.guards_intact()) << k.w << "x" << k.h;
    // The window's top-left pixel shows the screen pixel under it, or black outside.
    const int s = k.layout.scale;
    if (k.layout.x <= 0 && k.layout.y <= 0)
      EXPECT_EQ(c.at(0, 0), frame[(-k.layout.y / s) * 640 + (-k.layout.x / s)]);
    else
      EXPECT_EQ(c.at(0, 0), 0u);
  }
}

TEST(DrawArrow, WhiteArrowWithBlackOutlineScaledAndClipped) {
  std::vector<uint32_t> frame(pc::kScreenPixels, kMarker);
  Canvas c(1280, 960);
  const host::Layout l{2, 0, 0};
  host::ScaledBlit(frame.data(), l, c.target(), true);
  host::DrawArrow(100, 50, l, c.target());
  EXPECT_EQ(c.at(200, 100), 0u);         // tip: outline
  EXPECT_EQ(c.at(201, 101), 0u);         // the tip is a 2x2 block
  EXPECT_EQ(c.at(202, 104), 0xFFFFFFu);  // (1, 2) of the arrow: white inside
  EXPECT_EQ(c.at(204, 100), kMarker);    // right of the tip: picture shows through
  EXPECT_EQ(c.at(200 + 2 * 11, 100), kMarker);

  // Near the bottom-right corner the arrow is cut at the screen's edge.
  host::DrawArrow(635, 475, l, c.target());
  EXPECT_EQ(c.at(1270, 950), 0u);
  EXPECT_TRUE(c.guards_intact());
}

}  // namespace
