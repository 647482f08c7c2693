/*
 * Measures how long a PCX picture takes to show, in two ways: the whole load from a file on disk,
 * and the decoder alone fed from memory. Both run on a scripted machine whose VGA is first put in
 * mode 0x12, so that decoding has planes to write into. One picture is built once and shared by
 * both benchmarks. Each reports the file's size as a counter, so timings can be set against the
 * amount of input.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "picture/pcx_reader.h"
#include "support/detailed_picture.h"
#include "support/pcx_encoder.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

// A function-local static builds the picture once, on first use, and both benchmarks share it.
const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> file = testing_support::DetailedPicturePcx();
  return file;
}

// The whole load: open, header, chunked reads, decoding into the planes.
void BM_LoadPcx(benchmark::State& state) {
  const auto& file = Picture();
  testing_support::TempDir dir;
  const std::string path = dir.File("detailed.pcx");
  testing_support::WriteFileBytes(path, file);
  testing_support::ScriptedHost host;
  testing_support::RunOnMachine(host, [&] {
    pc::Pc().vga().SetMode(0x12);
    for (auto _ : state) {
      LoadPcx(path);
      benchmark::DoNotOptimize(pc::Pc().vga().plane(3));
    }
  });
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_LoadPcx)->Unit(benchmark::kMicrosecond);

// Decoding alone, the file's data already in the buffer (in 65000 + 65521 + ... chunks).
void BM_DecodeBuffer(benchmark::State& state) {
  const auto& file = Picture();
  std::vector<uint8_t> buffer(kPcxBufSize);
  testing_support::ScriptedHost host;
  testing_support::RunOnMachine(host, [&] {
    pc::Pc().vga().SetMode(0x12);
    for (auto _ : state) {
      // The decoder is started from the header byte at offset 66, as the loader would start it.
      StartDecoding(file[66]);
      // The picture data begins after the 128-byte header. A first chunk of 65000 bytes and then
      // full buffers copy the way the loader reads.
      size_t at = 128, chunk = 65000;
      while (at < file.size()) {
        size_t n = std::min(chunk, file.size() - at);
        std::copy(file.begin() + at, file.begin() + at + n, buffer.begin());
        PcxBuf = buffer.data();
        BufLen = static_cast<uint16_t>(n);
        DecodeBuffer();
        at += n;
        chunk = kPcxBufSize;
      }
      benchmark::DoNotOptimize(pc::Pc().vga().plane(3));
    }
    // This clears the global so that it does not keep pointing into `buffer` after the benchmark
    // returns.
    PcxBuf = nullptr;
  });
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DecodeBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
