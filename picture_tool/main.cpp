// talvex-picture: turns an image into the picture Talvex shows.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "dither.h"
#include "image_reader.h"
#include "options.h"
#include "os/end_signals.h"
#include "os/real_file_system.h"
#include "os/standard_streams.h"
#include "os/tool_files.h"
#include "palette.h"
#include "pcx_layout/pcx_layout.h"
#include "pcx_writer.h"
#include "picture_output.h"

namespace {

using namespace picture_tool;

constexpr int kOk = 0, kNotAsIs = 1, kFailed = 2;
// No image that fits in 100 megapixels needs more bytes than this.
constexpr size_t kMaxInputBytes = size_t{1} << 30;

// Returns the host's files, as every input and output of this run meets them.
os::RealFileSystem& Files() {
  static os::RealFileSystem files;
  return files;
}

const char kUsage[] =
    "Usage: talvex-picture IMAGE [-o OUT.PCX] [OPTION...]\n"
    "       talvex-picture --check PICTURE.PCX...\n"
    "Writes IMAGE (PNG, JPEG, GIF, BMP, TIFF, WebP, PNM, PCX, ...) as the picture\n"
    "Talvex shows: 640x480, 4 planes x 1 bit, 16 colours.\n"
    "  -o, --output=OUT.PCX    where to write it (default `-', standard output)\n"
    "  --fit                   fit inside 640x480, centred on colour 0 (the default)\n"
    "  --fill                  cover the screen, cropping the overflow evenly\n"
    "  --stretch               cover the screen, ignoring the proportions\n"
    "  --no-scale              unscaled at the top left, cropped\n"
    "  --dither=diffusion|ordered|none   how shades are made (default diffusion)\n"
    "  --palette=standard|adaptive|FILE.PCX\n"
    "                          the standard 16 colours (default), 16 that suit the\n"
    "                          image, or another picture's 16\n"
    "  --check                 one line for each picture: layout, size, palette;\n"
    "                          exit 1 unless Talvex shows all as they are\n"
    "  --help, --version\n"
    "IMAGE `-' is standard input. Exit status: 0 done, 2 an error.\n";

int UsageError(const std::string& what) {
  return os::Tell("talvex-picture", what + "\nTry 'talvex-picture --help'.", kFailed);
}

int Failed(const std::string& what) { return os::Tell("talvex-picture", what, kFailed); }

// Reads the first 128 bytes of `path` into *header; returns "" or what went wrong.
std::string ReadHeaderOf(const std::string& path, pcx_layout::Header* header) {
  std::vector<uint8_t> bytes;
  std::string failure = os::ReadInput(Files(), path, [&](const uint8_t* data, size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return bytes.size() < pcx_layout::kHeaderBytes;
  });
  *header = pcx_layout::ReadHeader(bytes.data(), bytes.size());
  return failure;
}

int Check(const Options& options) {
  int status = kOk;
  for (const std::string& f : options.files) {
    pcx_layout::Header header;
    std::string failure = ReadHeaderOf(f, &header);
    if (!failure.empty()) {
      Failed(failure);
      status = kFailed;
      continue;
    }
    std::string line = os::DisplayName(f) + ": " + pcx_layout::Describe(header);
    const bool standard = pcx_layout::HasStandardPalette(header);
    if (pcx_layout::IsPcx(header)) line += standard ? ", standard palette" : ", its own palette";
    std::cout << line << "\n";
    if ((!pcx_layout::ShownAsIs(header) || !standard) && status == kOk) status = kNotAsIs;
  }
  return status;
}

// Returns the palette the options ask for, reading `screen` for an adaptive one.
std::string ChoosePalette(const Options& options, const ScreenImage& screen, Palette* palette) {
  if (options.palette == PaletteKind::kAdaptive) {
    *palette = AdaptivePalette(screen);
    std::cerr << "talvex-picture: clips cut from this picture show their true colours only in its "
                 "own palette\n";
  } else if (options.palette == PaletteKind::kFromPicture) {
    pcx_layout::Header header;
    std::string failure = ReadHeaderOf(options.palette_picture, &header);
    if (!failure.empty()) return failure;
    if (!pcx_layout::IsPcx(header))
      return os::DisplayName(options.palette_picture) + ": not a PCX file";
    *palette = PaletteFromHeader(header.palette);
  } else {
    *palette = StandardPalette();
  }
  return "";
}

int Convert(const Options& options) {
  const std::string& input = options.files[0];
  if (SameFile(input, options.output))
    return Failed(os::DisplayName(input) + ": the input can't be the output");
  std::vector<uint8_t> bytes;
  std::string failure = os::ReadWhole(Files(), input, kMaxInputBytes, &bytes);
  if (!failure.empty()) return Failed(failure);
  ScreenImage screen;
  failure = ReadScreenImage(bytes, options.sizing, &screen);
  if (!failure.empty()) return Failed(os::DisplayName(input) + ": " + failure);
  bytes = {};
  Palette palette;
  failure = ChoosePalette(options, screen, &palette);
  if (!failure.empty()) return Failed(failure);
  const std::vector<uint8_t> pcx =
      EncodePcx(ChooseColours(screen, palette.shown, options.dither), palette.header);
  failure = WritePicture(Files(), options.output, pcx);
  return failure.empty() ? kOk : Failed(failure);
}

// Ends what went to standard output: a write or close that failed turns
// `status` into a failure with a message. Returns the exit code.
int FinishStandardOutput(int status) {
  return os::EndWithStandardOutput(Files(), "talvex-picture", status, kFailed);
}

int Run(const std::vector<std::string>& words) {
  Options options;
  std::string failure = ParseOptions(words, &options);
  if (options.help) {
    std::cout << kUsage;
    return kOk;
  }
  if (options.version) {
    std::cout << "talvex-picture 1.0\n";
    return kOk;
  }
  if (!failure.empty()) return UsageError(failure);
  return options.check ? Check(options) : Convert(options);
}

}  // namespace

int main(int argc, char** argv) {
  os::HoldClosedStandardStreams();
  os::EndAsShellTool();
  return FinishStandardOutput(Run(std::vector<std::string>(argv + 1, argv + argc)));
}
