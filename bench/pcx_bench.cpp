#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "picture/pcx_reader.h"
#include "support/pcx_encoder.h"
#include "support/scripted_host.h"

namespace {

// The picture file that the benchmarks decode (scripts/bench_pcx.sh times
// pcxtoppm on the same file).
const char kPicturePath[] = "/tmp/talvex_bench_picture.pcx";

// A detailed 640x480 picture: dithered colour pairs that change every few
// pixels, so that most bytes are literals and the file is about 160 KB.
std::vector<uint8_t> DetailedPicture() {
  testing_support::PcxColorTable palette{};
  for (int i = 0; i < 16; ++i)
    palette[i] = {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t((i * 97) & 0xFF)};
  std::vector<uint8_t> px(640 * 480);
  uint32_t seed = 7;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      seed = seed * 1664525u + 1013904223u;
      uint8_t base = static_cast<uint8_t>((x / 96 + y / 60) % 16);
      bool flat = y >= 400;  // a calm strip at the bottom
      px[y * 640 + x] = flat ? base : static_cast<uint8_t>(seed >> 28);
    }
  std::vector<uint8_t> file = testing_support::EncodePcx(px, 640, 480, palette);
  testing_support::WriteFileBytes(kPicturePath, file);
  return file;
}

const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> file = DetailedPicture();
  return file;
}

// The whole load: open, header, chunked reads, decoding into the planes.
void BM_LoadPcx(benchmark::State& state) {
  const auto& file = Picture();
  testing_support::ScriptedHost host;
  testing_support::RunOnMachine(host, [&] {
    pc::Pc().vga().SetMode(0x12);
    InitPcxReader();
    for (auto _ : state) {
      LoadPcx(kPicturePath);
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
    InitPcxReader();
    BytesPerLine = file[66];
    for (auto _ : state) {
      VideoOfs = 0;
      LinePos = 0;
      RunCount = 0;
      PlaneMask = 1;
      pc::PortOut(0x3C4, 2);
      pc::PortOut(0x3C5, 1);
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
    PcxBuf = nullptr;
  });
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_DecodeBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
