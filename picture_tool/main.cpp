// talvex-picture: turns an image into the picture Talvex shows.

#include <new>
#include <string>
#include <vector>

#include "cli/terminal_output.h"
#include "cli/tool.h"
#include "convert.h"
#include "image_reader.h"
#include "input_bytes.h"
#include "options.h"
#include "os/end_signals.h"
#include "os/real_file_system.h"
#include "os/standard_streams.h"
#include "os/tool_files.h"
#include "pcx_layout/pcx_layout.h"
#include "picture_output.h"

namespace {

using namespace picture_tool;

using cli::kFailed, cli::kOk;
// The status --check gives when a picture is read but Talvex would not show it as it is; the usage
// text calls this exit 1, as opposed to 2 for an error.
constexpr int kNotAsIs = cli::kBadInput;

// Returns the host's files, as every input and output of this run meets them.
os::RealFileSystem& Files() {
  // A function-local static built on the first call, so every read and write in this run goes
  // through the same object.
  static os::RealFileSystem files;
  return files;
}

// Printed by --help; the exit statuses it lists are those that Check, Convert and Run return.
const char kUsage[] =
    "Usage: talvex-picture IMAGE [-o OUT.PCX] [OPTION...]\n"
    "       talvex-picture --check PICTURE.PCX...\n"
    "Writes IMAGE (PNG, JPEG, GIF, BMP, TIFF, WebP, PNM/PAM or PCX; nothing else)\n"
    "as the picture Talvex shows: 640x480, 4 planes x 1 bit, 16 colours.\n"
    "  -o, --output=OUT.PCX    where to write it (default `-', standard output)\n"
    "  --fit                   fit inside 640x480, centred on colour 0 (the default)\n"
    "  --fill                  cover the screen, cropping the overflow evenly\n"
    "  --stretch               cover the screen, ignoring the proportions\n"
    "  --no-scale              unscaled at the top left, cropped\n"
    "  --dither=diffusion|ordered|none   how shades are made (default diffusion)\n"
    "  --for-clips             diffusion that keeps runs of one colour: for pictures\n"
    "                          to cut clips from\n"
    "  --palette=standard|adaptive|FILE.PCX\n"
    "                          the standard 16 colours (default), 16 that suit the\n"
    "                          image, or another picture's 16\n"
    "  --check                 one line for each picture: layout, size, palette;\n"
    "                          exit 1 unless Talvex shows all as they are\n"
    "  --help, --version\n"
    "Clip sizes: dithered dots make a photo's clips large: a clip is runs of one\n"
    "colour and every dot breaks a run. A full-screen clip of one photo (coffee,\n"
    "600x400): diffusion 394 KB, ordered 311 KB, --for-clips 130 KB,\n"
    "--dither=none 53 KB. --for-clips stays close to diffusion to the eye;\n"
    "--dither=none shows bands of flat colour.\n"
    "IMAGE `-' is standard input; standard output is never a terminal.\n"
    "Options take their values as -oOUT, -o OUT, --output=OUT or --output OUT;\n"
    "`--' ends them. Exit status: 0 done, 1 (--check) a picture Talvex would not\n"
    "show as it is, 2 an error.\n";

// Reads the first 128 bytes of `path` into *header; returns "" or what went wrong.
std::string ReadHeaderOf(const std::string& path, pcx_layout::Header* header) {
  std::vector<uint8_t> bytes;
  // The callback asks for more only while fewer than kHeaderBytes bytes have come, so a large file
  // is not read past its header; the last chunk can push the total past that size.
  std::string failure = os::ReadInput(Files(), path, [&](const uint8_t* data, size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return bytes.size() < pcx_layout::kHeaderBytes;
  });
  *header = pcx_layout::ReadHeader(bytes.data(), bytes.size());
  return failure;
}

int Check(const Options& options) {
  int status = kOk;
  // Each file is handled on its own: one that can't be read records a failure, and the loop goes
  // on to the next.
  for (const std::string& f : options.files) {
    pcx_layout::Header header;
    std::string failure = ReadHeaderOf(f, &header);
    if (!failure.empty()) {
      // A read failure replaces an earlier kNotAsIs, and later pictures can't lower it, since
      // kNotAsIs is set only while the status is still kOk.
      status = cli::Fail(failure);
      continue;
    }
    std::string line = os::DisplayName(f) + ": " + pcx_layout::Describe(header);
    const bool standard = pcx_layout::HasStandardPalette(header);
    // The palette remark is added only when the header is a PCX header.
    if (pcx_layout::IsPcx(header)) line += standard ? ", standard palette" : ", its own palette";
    cli::Print(line + "\n");
    // A picture passes only if its layout is shown as it is and its palette is the standard one.
    if ((!pcx_layout::ShownAsIs(header) || !standard) && status == kOk) status = kNotAsIs;
  }
  return status;
}

// Reads the 16 colours of the picture --palette names into options->colours.
std::string ReadPaletteOption(Options* options) {
  // Without a picture named for --palette, options->colours keeps its value, all zeros by default.
  if (options->palette != PaletteKind::kFromPicture) return "";
  pcx_layout::Header header;
  std::string failure = ReadHeaderOf(options->palette_picture, &header);
  if (!failure.empty()) return failure;
  if (!pcx_layout::IsPcx(header)) return os::DisplayName(options->palette_picture) + ": not a PCX file";
  // Only the header's 48 palette bytes are taken; the picture's pixels are never read.
  options->colours = header.palette;
  return "";
}

// Takes Options by value, so ReadPaletteOption fills in the colours of this copy.
int Convert(Options options) {
  const std::string& input = options.files[0];
  // Every refusal comes before the image is read: a terminal as output, then the input being the
  // output, then the palette picture.
  if (std::string refusal = cli::RefuseTerminal(options.output); !refusal.empty())
    return cli::Fail(refusal);
  if (SameFile(input, options.output))
    return cli::Fail(os::DisplayName(input) + ": the input can't be the output");
  std::string failure = ReadPaletteOption(&options);
  if (!failure.empty()) return cli::Fail(failure);
  RgbaImage image;
  {
    // The input bytes live only inside this block, so their memory is freed before the picture is
    // converted and written.
    InputBytes bytes;
    failure = ReadInputBytes(Files(), input, kMaxInputBytes, &bytes);
    if (!failure.empty()) return cli::Fail(failure);
    failure = DecodeImage(bytes.data(), bytes.size(), options.sizing, &image);
    // The failure text is phrased to follow the file's name and "is".
    if (!failure.empty()) return cli::Fail(os::DisplayName(input) + " is " + failure);
  }
  // Only a note: the conversion still goes on.
  if (options.palette == PaletteKind::kAdaptive)
    cli::Note("clips cut from this picture show their true colours only in its own palette");
  failure = WritePicture(Files(), options.output, ConvertToPcx(image, options));
  return failure.empty() ? kOk : cli::Fail(failure);
}


int Command(const std::vector<std::string>& words) {
  Options options;
  // Help and version win over a usage error only when their word came before the bad one, since
  // ParseOptions stops at the first error.
  std::string failure = ParseOptions(words, &options);
  if (options.help) {
    cli::Print(kUsage);
    return kOk;
  }
  if (options.version) {
    cli::Print(cli::VersionLine());
    return kOk;
  }
  if (!failure.empty()) return cli::UsageError(failure);
  // Check uses only the file list; every other option matters only to Convert.
  return options.check ? Check(options) : Convert(options);
}

// Runs the command; memory that runs out ends it with a line, never a signal.
int Run(const std::vector<std::string>& words) {
  // A std::bad_alloc from anywhere in the command, decoding included, ends with a message and the
  // failure status instead of ending the process.
  try {
    return Command(words);
  } catch (const std::bad_alloc&) {
    return cli::Fail("not enough memory for this image");
  }
}

}  // namespace

int main(int argc, char** argv) {
  os::HoldClosedStandardStreams();
  os::EndAsShellTool();
  cli::SetProgram("talvex-picture");
  // argv[0] is left out of the words; Finish receives Run's exit status.
  return cli::Finish(Run(std::vector<std::string>(argv + 1, argv + argc)));
}
