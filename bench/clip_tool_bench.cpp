// talvex-clip cut inside one process: the picture loaded by the program's
// reader and the full screen written by its clip writer, as `cut` does.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "emulated_picture.h"
#include "os/real_file_system.h"
#include "support/detailed_picture.h"
#include "support/pcx_encoder.h"
#include "support/temp_dir.h"

namespace {

void BM_ClipCutFullScreen(benchmark::State& state) {
  testing_support::TempDir dir;
  const std::string picture = dir.File("pic.pcx");
  testing_support::WriteFileBytes(picture, testing_support::DetailedPicturePcx());
  std::vector<uint8_t> bytes;
  os::RealFileSystem files;
  for (auto _ : state) {
    if (!clip::CutClip(files, picture, clip::Rect{0, 0, 639, 479}, &bytes).empty()) {
      state.SkipWithError("cut failed");
      break;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["clip_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ClipCutFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
