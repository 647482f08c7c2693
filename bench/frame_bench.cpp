#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "host/frame/frame.h"
#include "host/frame/scaled_blit.h"
#include "host/frame/shown_frame.h"
#include "pc/video/screen_size.h"
#include "pc/video/vga.h"

namespace {

std::unique_ptr<pc::Vga> NoisyScreen() {
  auto vga = std::make_unique<pc::Vga>();
  vga->SetMode(0x12);
  std::mt19937 rng(1);
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < pc::kScreenHeight * pc::kBytesPerRow; ++i)
      vga->plane(p)[i] = static_cast<uint8_t>(rng());
  return vga;
}

// Planar video memory to a 640x480 XRGB frame.
void BM_ConvertFrame(benchmark::State& state) {
  auto vga = NoisyScreen();
  std::vector<uint32_t> out(pc::kScreenPixels);
  for (auto _ : state) {
    host::ConvertFrame(*vga, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pc::kScreenPixels);
}
BENCHMARK(BM_ConvertFrame)->Unit(benchmark::kMicrosecond);

// The frame scaled into a window surface at scale 1, 2 and 3, with the arrow on top.
void BM_ScaledBlit(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  std::vector<uint32_t> frame(pc::kScreenPixels, 0x55AA55);
  const int w = 640 * s + 40, h = 480 * s + 20;
  std::vector<uint32_t> surface(static_cast<size_t>(w) * h);
  const host::Target t{surface.data(), w, h, w};
  const host::Layout l{s, 20, 10};
  for (auto _ : state) {
    host::ScaledBlit(frame.data(), l, t, true);
    host::DrawArrow(320, 240, l, t);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaledBlit)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// XORs a rectangle's outline into every plane, as the rubber band does.
void XorOutline(pc::Vga& vga, int x0, int y0, int x1, int y1) {
  auto flip = [&](int x, int y) {
    for (int p = 0; p < 4; ++p)
      vga.plane(p)[y * pc::kBytesPerRow + x / 8] ^= static_cast<uint8_t>(0x80 >> (x % 8));
  };
  for (int x = x0; x <= x1; ++x) {
    flip(x, y0);
    flip(x, y1);
  }
  for (int y = y0 + 1; y < y1; ++y) {
    flip(x0, y);
    flip(x1, y);
  }
  vga.Touch();
}

// One step of a drag on a 640x480 surface: the band's old outline erased, the
// new one drawn one pixel further, the arrow moved, and only the changed
// spans converted into the surface.
void BM_ShownFrameDragStep(benchmark::State& state) {
  auto vga = NoisyScreen();
  std::vector<uint32_t> surface(pc::kScreenPixels);
  const host::Target t{surface.data(), 640, 480, 640};
  const host::Layout l{1, 0, 0};
  host::ShownFrame shown;
  int x = 400, y = 300;
  shown.Update(*vga, {true, x, y}, l, t);
  XorOutline(*vga, 100, 80, x, y);
  size_t rects = 0;
  for (auto _ : state) {
    XorOutline(*vga, 100, 80, x, y);
    x = x == 400 ? 401 : 400;
    y = y == 300 ? 301 : 300;
    XorOutline(*vga, 100, 80, x, y);
    rects += shown.Update(*vga, {true, x, y}, l, t).size();
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.counters["rects"] =
      benchmark::Counter(static_cast<double>(rects), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShownFrameDragStep)->Unit(benchmark::kMicrosecond);

// The same step the old way: the whole screen converted and copied.
void BM_WholeFrameDragStep(benchmark::State& state) {
  auto vga = NoisyScreen();
  std::vector<uint32_t> frame(pc::kScreenPixels), surface(pc::kScreenPixels);
  const host::Target t{surface.data(), 640, 480, 640};
  const host::Layout l{1, 0, 0};
  int x = 400, y = 300;
  XorOutline(*vga, 100, 80, x, y);
  for (auto _ : state) {
    XorOutline(*vga, 100, 80, x, y);
    x = x == 400 ? 401 : 400;
    y = y == 300 ? 301 : 300;
    XorOutline(*vga, 100, 80, x, y);
    host::ConvertFrame(*vga, frame.data());
    host::ScaledBlit(frame.data(), l, t, true);
    host::DrawArrow(x, y, l, t);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeFrameDragStep)->Unit(benchmark::kMicrosecond);

// A whole new surface painted (first frame, resize).
void BM_ShownFrameFull(benchmark::State& state) {
  auto vga = NoisyScreen();
  std::vector<uint32_t> surface(pc::kScreenPixels);
  const host::Target t{surface.data(), 640, 480, 640};
  host::ShownFrame shown;
  for (auto _ : state) {
    shown.Invalidate();
    shown.Update(*vga, {true, 320, 240}, {1, 0, 0}, t);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShownFrameFull)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
