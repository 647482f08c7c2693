#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "host/frame.h"
#include "host/scaled_blit.h"
#include "pc/vga.h"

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
  std::vector<uint32_t> out(host::kFramePixels);
  for (auto _ : state) {
    host::ConvertFrame(*vga, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * host::kFramePixels);
}
BENCHMARK(BM_ConvertFrame)->Unit(benchmark::kMicrosecond);

// The frame scaled into a window surface at scale 1, 2 and 3, with the arrow on top.
void BM_ScaledBlit(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  std::vector<uint32_t> frame(host::kFramePixels, 0x55AA55);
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

}  // namespace

BENCHMARK_MAIN();
