#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

// Runs `body` on a fresh machine in the 640x480x16 graphics mode.
void InGraphics(const std::function<void()>& body) {
  testing_support::ScriptedHost host;
  testing_support::RunOnMachine(host, [&] {
    RegisterBGIdriver(EgaVgaDriverImage());
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 639, 479);
    body();
  });
}

// Reading a whole 640x480 screen pixel by pixel, as the clip writer does.
void BM_GetPixelScreen(benchmark::State& state) {
  InGraphics([&] {
    for (auto _ : state) {
      unsigned sum = 0;
      for (int16_t y = 0; y < 480; ++y)
        for (int16_t x = 0; x < 640; ++x) sum += GetPixel(x, y);
      benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
  });
}
BENCHMARK(BM_GetPixelScreen)->Unit(benchmark::kMillisecond);

// A full-screen Bar with edges inside bytes.
void BM_BarScreen(benchmark::State& state) {
  InGraphics([&] {
    uint16_t c = 0;
    for (auto _ : state) {
      SetFillStyle(SolidFill, ++c & 15);
      Bar(3, 1, 636, 478);
    }
  });
}
BENCHMARK(BM_BarScreen)->Unit(benchmark::kMicrosecond);

// Saving and restoring the "Save bitmap" dialog's area at an odd x.
void BM_GetPutImageDialog(benchmark::State& state) {
  InGraphics([&] {
    std::vector<uint8_t> image(ImageSize(141, 83, 500, 200));
    for (auto _ : state) {
      GetImage(141, 83, 500, 200, image.data());
      PutImage(141, 83, image.data(), CopyPut);
    }
  });
}
BENCHMARK(BM_GetPutImageDialog)->Unit(benchmark::kMicrosecond);

// The XOR selection frame drawn over most of the screen.
void BM_XorRectangle(benchmark::State& state) {
  InGraphics([&] {
    SetWriteMode(XORPut);
    SetColor(15);
    for (auto _ : state) Rectangle(10, 10, 629, 469);
  });
}
BENCHMARK(BM_XorRectangle)->Unit(benchmark::kMicrosecond);

// A line of dialog text.
void BM_OutTextXY(benchmark::State& state) {
  InGraphics([&] {
    for (auto _ : state) OutTextXY(13, 40, "Save bitmap: a line of forty characters.");
  });
}
BENCHMARK(BM_OutTextXY)->Unit(benchmark::kMicrosecond);

}  // namespace
