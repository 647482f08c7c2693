// talvex-picture's own code on arbitrary bytes: the command line (words split
// at NUL bytes), the PCX header check and its words, and the PCX writer,
// whose every picture must be the layout Talvex shows and decode back whole.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "options.h"
#include "pcx_layout/pcx_layout.h"
#include "pcx_writer.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr int kW = 640, kH = 480;

// Returns the indices a 4-plane picture decodes to; aborts on a run that
// crosses a plane line or data that ends early or goes on.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& pcx) {
  std::vector<uint8_t> out(kW * kH, 0);
  size_t at = 128;
  for (int y = 0; y < kH; ++y)
    for (int plane = 0; plane < 4; ++plane)
      for (int x = 0; x < kW / 8;) {
        Check(at < pcx.size());
        int count = 1;
        uint8_t value = pcx[at++];
        if (value >= 0xC0) {
          count = value & 0x3F;
          Check(count > 0 && at < pcx.size() && x + count <= kW / 8);
          value = pcx[at++];
        }
        for (; count > 0; --count, ++x)
          for (int b = 0; b < 8; ++b)
            if (value & (0x80 >> b)) out[y * kW + x * 8 + b] |= static_cast<uint8_t>(1 << plane);
      }
  Check(at == pcx.size());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The command line.
  std::vector<std::string> words(1);
  for (size_t i = 0; i < size && i < 512; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back() += static_cast<char>(data[i]);
  }
  picture_tool::Options options;
  const std::string failure = picture_tool::ParseOptions(words, &options);
  Check(!failure.empty() || options.help || options.version || !options.files.empty());

  // The header check and its words.
  const pcx_layout::Header header = pcx_layout::ReadHeader(data, size);
  const std::string described = pcx_layout::Describe(header);
  Check(!described.empty());
  Check(!pcx_layout::ShownAsIs(header) || described == "1 bit in 4 planes, 640x480");
  pcx_layout::HasStandardPalette(header);
  Check(pcx_layout::LayoutWarning(words[0], header).find(described) != std::string::npos);

  // The writer: the input's bytes, repeated over the screen, as indices.
  if (size == 0) return 0;
  std::vector<uint8_t> indexes(kW * kH);
  for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = data[i % size] & 15;
  const std::vector<uint8_t> pcx = picture_tool::EncodePcx(indexes, header.palette);
  Check(pcx_layout::ShownAsIs(pcx_layout::ReadHeader(pcx.data(), pcx.size())));
  Check(Decode(pcx) == indexes);
  return 0;
}
