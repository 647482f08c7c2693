// talvex-picture's own code on arbitrary bytes: the command line (words split
// at NUL bytes), the signature check that decides which decoder may see a
// file, the PNM/PAM reader, the PCX header check and its words, the
// conversion of a small image made of the bytes, and the PCX writer, whose
// every picture must be the layout Talvex shows and decode back whole.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "convert.h"
#include "image_format.h"
#include "options.h"
#include "pcx_layout/pcx_layout.h"
#include "pcx_writer.h"
#include "pnm_reader.h"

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

// The PNM/PAM reader: a header it reads declares a size it keeps to, and
// pixels that are there or one line.
void ReadPnm(const uint8_t* data, size_t size) {
  picture_tool::PnmReader pnm(data, size);
  uint32_t width = 0, height = 0;
  if (!pnm.ReadHeader(&width, &height) || uint64_t{width} * height > 4096) return;
  picture_tool::RgbaImage image;
  const size_t k = 1 + size % 3;
  const std::string refused = pnm.ReadPixels(width, height, k, &image);
  Check(refused.empty() ? image.pixels.size() == size_t(image.width) * image.height * 4 &&
                              image.width == int((width + k - 1) / k)
                        : refused == "a truncated PNM/PAM");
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

  // The signature check: a format with its one decoder and the size its
  // header declares, or one line that refuses.
  const picture_tool::ImageFormat format = picture_tool::RecognisedFormat(data, size);
  if (format == picture_tool::ImageFormat::kUnknown) {
    const std::string refused = picture_tool::RefusedFormat(data, size);
    Check(!refused.empty() && refused.find('\n') == std::string::npos);
  } else {
    Check(*picture_tool::DecoderName(format) != '\0');
    uint64_t width = 0, height = 0;
    if (picture_tool::DeclaredSize(data, size, format, &width, &height))
      Check(width < (uint64_t{1} << 32) && height < (uint64_t{1} << 32));
  }

  ReadPnm(data, size);

  // The conversion (slow: a whole screen) of an image of up to 24x24 pixels
  // made of the bytes after a leading 'C', its size and sizing from the next.
  if (size >= 4 && data[0] == 'C') {
    picture_tool::RgbaImage image{1 + data[1] % 24, 1 + data[2] % 24, {}};
    for (int i = 0; i < image.width * image.height * 4; ++i) image.pixels.push_back(data[i % size]);
    picture_tool::Options convert;
    convert.sizing = static_cast<picture_tool::Sizing>(data[3] % 4);
    convert.dither = static_cast<picture_tool::Dither>(data[3] / 4 % 4);
    convert.palette = data[3] & 0x10 ? picture_tool::PaletteKind::kAdaptive
                                     : picture_tool::PaletteKind::kStandard;
    const std::vector<uint8_t> pcx = picture_tool::ConvertToPcx(image, convert);
    Check(pcx_layout::ShownAsIs(pcx_layout::ReadHeader(pcx.data(), pcx.size())));
    Decode(pcx);
  }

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
