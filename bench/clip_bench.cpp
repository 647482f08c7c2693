#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/clip_writer.h"
#include "app/image_file.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

// Runs `body` on a fresh machine in graphics mode over a dithered full-screen
// picture: neighbouring pixels alternate between two colours of a band.
void OverDitheredPicture(const std::function<void()>& body) {
  testing_support::ScriptedHost host;
  testing_support::RunOnMachine(host, [&] {
    RegisterBGIdriver(EgaVgaDriverImage());
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const int band = (x / 40 + y / 30) % 8;
        PutPixel(x, y, ((x + y) & 1) ? band : band + 8);
      }
    body();
  });
}

// The whole save of a full-screen selection: create, header, frame off, runs,
// close, frame back. One pair per pixel: a 614404-byte file.
void BM_WriteClipFullScreenDithered(benchmark::State& state) {
  testing_support::TempDir dir;
  const std::string path = dir.File("bench.clp");
  OverDitheredPicture([&] {
    SetColor(15);
    SetWriteMode(XORPut);
    Rectangle(0, 0, 639, 479);
    for (auto _ : state) WriteClip(0, 0, 639, 479, path);
    state.SetBytesProcessed(state.iterations() * (4 + 2 * 640 * 480));
  });
}
BENCHMARK(BM_WriteClipFullScreenDithered)->Unit(benchmark::kMillisecond);

// The encoder alone into an open file.
void BM_EncodeRectFullScreenDithered(benchmark::State& state) {
  testing_support::TempDir dir;
  const std::string path = dir.File("bench.clp");
  OverDitheredPicture([&] {
    for (auto _ : state) {
      ImageFile.Assign(pc::Pc().files(), path);
      ImageFile.Rewrite();
      EncodeRect(0, 0, 639, 479);
      ImageFile.Close();
    }
  });
}
BENCHMARK(BM_EncodeRectFullScreenDithered)->Unit(benchmark::kMillisecond);

}  // namespace
