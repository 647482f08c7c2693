#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "host/aids/overlay.h"
#include "pc/video/vga.h"

namespace {

// One redraw of the window's magnifier with its readout, at each zoom, over a
// noisy screen in a window of the picture's size at scale 1 and 2.
void BM_Magnifier(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  const int notches = static_cast<int>(state.range(1));
  pc::Vga vga;
  vga.SetMode(0x12);
  std::mt19937 rng(1);
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < pc::kScreenHeight * pc::kBytesPerRow; ++i)
      vga.plane(p)[i] = static_cast<uint8_t>(rng());
  const int w = 640 * s, h = 480 * s;
  std::vector<uint32_t> surface(static_cast<size_t>(w) * h);
  const host::Target t{surface.data(), w, h, w};
  host::Magnifier m;
  m.Turn(notches);
  for (auto _ : state) {
    host::DrawAidOverlay(vga, m, {200, 150, 0, true, 120, 80}, {s, 0, 0}, t);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel("scale " + std::to_string(s) + ", " + std::to_string(m.zoom()) + "x");
}
BENCHMARK(BM_Magnifier)
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({2, 1})
    ->Args({2, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
