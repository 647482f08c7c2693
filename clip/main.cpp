// talvex-clip: looks at, checks, converts and cuts clip files from the command line.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/signature.h"
#include "cli/terminal_output.h"
#include "cli/tool.h"
#include "clip_parser.h"
#include "clip_window.h"
#include "emulated_picture.h"
#include "os/end_signals.h"
#include "os/real_file_system.h"
#include "os/standard_streams.h"
#include "os/tool_files.h"
#include "picture_check.h"
#include "png_writer.h"
#include "rect_arg.h"

namespace {

using namespace clip;
using cli::kBadInput, cli::kFailed, cli::kOk;

// The largest clip that topng and view take in, and the largest image they make.
constexpr uint64_t kMaxClipPixels = 4096 * 4096;
// Both limits are compared with pixel_count times scale squared. A 4096x4096 clip passes at scale
// 2, which gives exactly 8192x8192 pixels, and is refused at scale 3.
constexpr uint64_t kMaxImagePixels = 8192 * 8192;

const char kUsage[] =
    "Usage: talvex-clip COMMAND [OPTION...] FILE...\n"
    "  info [--machine] [CLIP...]    size, runs and bytes of each clip (none: standard input)\n"
    "  check CLIP...                 exit 1 and the first fault when a clip is bad\n"
    "  topng CLIP [-p PICTURE.pcx | --palette=standard] [-s N] -o OUT.png\n"
    "  cut PICTURE.pcx -g RECT -o OUT.clp [--as-is]\n"
    "  view CLIP [-p PICTURE.pcx | --palette=standard] [-s N] [--background=checks|black]\n"
    "  --help (also after a command), --version\n"
    "CLIP `-' is standard input; `-o -' is standard output (never a terminal).\n"
    "Options take their values as -s3, -s 3, --scale=3 or --scale 3; `--' ends them.\n"
    "RECT is WxH+X+Y or X1,Y1,X2,Y2 (inclusive corners) on the 640x480 screen.\n"
    "Exit status: 0 all well, 1 a clip is bad (or a picture where a clip is wanted),\n"
    "2 a usage, read or write error, 128 + the signal on SIGINT, SIGTERM or SIGHUP.\n";

// Returns the host's files, as every input and output of this command meets them.
os::RealFileSystem& Files() {
  // A function-local static is built on the first call and shared by every later one.
  static os::RealFileSystem files;
  return files;
}

// The command's words: options with their values, and the rest.
struct Args {
  std::vector<std::string> files;
  std::string picture, rect, output = "-";
  // has_scale tells an explicit -s from the default of 1. View uses it to let the window pick a
  // fitting scale.
  bool standard = false, machine = false, has_scale = false, as_is = false;
  int scale = 1;
  Background background = Background::kChecks;
};

// Reads the values of `parsed` into *args; returns "" or the usage error.
std::string TakeValues(const cli::Parsed& parsed, Args* args) {
  args->files = parsed.operands;
  args->machine = parsed.Has("machine");
  args->as_is = parsed.Has("as-is");
  args->picture = parsed.Value("picture");
  args->rect = parsed.Value("geometry");
  args->output = parsed.Value("output", "-");
  // The option may be given with an empty value. That is refused here rather than being treated as
  // "no picture".
  if (parsed.Has("picture") && args->picture.empty()) return "-p needs a picture";
  if (parsed.Has("output") && args->output.empty()) return "-o needs a file";
  if (parsed.Has("palette")) {
    if (parsed.Value("palette") != "standard") return "--palette is standard";
    args->standard = true;
  }
  if (parsed.Has("scale")) {
    const std::string value = parsed.Value("scale");
    char* end = nullptr;
    long n = std::strtol(value.c_str(), &end, 10);
    // An empty value, trailing characters such as "3x", or an out-of-range or overflowing number
    // all fall outside 1 to 64 and are rejected.
    if (value.empty() || *end != '\0' || n < 1 || n > 64) return "the scale must be 1 to 64";
    args->scale = static_cast<int>(n);
    args->has_scale = true;
  }
  // A missing --background counts as "checks".
  const std::string background = parsed.Value("background", "checks");
  if (background == "black") {
    args->background = Background::kBlack;
  } else if (background != "checks") {
    return "--background is checks or black, not '" + background + "'";
  }
  // This check comes after both options are read, so their order on the command line does not
  // matter.
  if (args->standard && !args->picture.empty())
    return "-p and --palette=standard exclude each other";
  return "";
}

// Reads the clip `path` through the parser; returns kOk, kBadInput (fault
// printed: a picture or image is named as such) or kFailed (read error
// printed, or a valid clip too large to show).
int ReadClip(const std::string& path, ClipParser* parser) {
  std::vector<uint8_t> head;
  std::string failure = os::ReadInput(Files(), path, [&](const uint8_t* data, size_t size) {
    // head keeps only the first cli::kSignatureBytes bytes, gathered across chunks. The min never
    // lets it grow past that, so a large file is never copied.
    head.insert(head.end(), data, data + std::min(size, cli::kSignatureBytes - head.size()));
    return parser->Feed(data, size);
  });
  if (!failure.empty()) return cli::Fail(failure);
  if (!parser->Finish()) {
    // When the clip is faulty, the saved opening bytes are matched against known file kinds. A
    // picture or image is then named as such instead of being reported as a byte fault.
    const std::string kind = cli::Kind(head.data(), head.size());
    if (!kind.empty()) return cli::Fail(os::DisplayName(path) + " is " + kind + ", not a clip", kBadInput);
    return cli::Fail(
        os::DisplayName(path) + ": byte " + std::to_string(parser->fault_offset()) + ": " + parser->fault(),
        kBadInput);
  }
  // This can be true only for a parser given a pixel vector and a limit. The parsers in info and
  // check never report it.
  if (parser->too_large())
    return cli::Fail(os::DisplayName(path) + ": a clip of " + std::to_string(parser->width()) + "x" +
                     std::to_string(parser->height()) +
                     " pixels is too large to show at that scale");
  return kOk;
}

int Info(const Args& args) {
  // No file: standard input, as pamfile reads it.
  const std::vector<std::string> files =
      args.files.empty() ? std::vector<std::string>{"-"} : args.files;
  int status = kOk;
  for (const std::string& f : files) {
    ClipParser parser;
    int result = ReadClip(f, &parser);
    // std::max keeps the highest exit code seen, so a later good file cannot hide an earlier bad
    // one.
    status = std::max(status, result);
    // ReadClip has already printed the message for a file that failed, so nothing more is printed
    // for it.
    if (result != kOk) continue;
    const std::string w = std::to_string(parser.width()), h = std::to_string(parser.height());
    const std::string runs = std::to_string(parser.runs()), bytes = std::to_string(parser.bytes());
    // The machine form prints width, height, runs, bytes and name, separated by spaces.
    if (args.machine)
      cli::Print(w + " " + h + " " + runs + " " + bytes + " " + f + "\n");
    else
      cli::Print(f + ": " + w + "x" + h + ", " + runs + " runs, " + bytes + " bytes\n");
  }
  return status;
}

int Check(const Args& args) {
  if (args.files.empty()) return cli::UsageError("check needs a clip file");
  int status = kOk;
  for (const std::string& f : args.files) {
    ClipParser parser;
    // Every file is read even after a bad one, so each fault is reported.
    status = std::max(status, ReadClip(f, &parser));
  }
  return status;
}

// Reads one clip's pixels and the palette the arguments ask for.
int LoadForShowing(const Args& args, const char* command, ClipParser* parser,
                   std::array<uint32_t, 16>* colours) {
  // Exactly one operand is needed: both zero files and several files are usage errors.
  if (args.files.size() != 1) return cli::UsageError(std::string(command) + " needs one clip file");
  int result = ReadClip(args.files[0], parser);
  if (result != kOk) return result;
  // A clip with zero width or height, such as the header 0,0,5,0, is valid but has nothing to
  // show.
  if (parser->pixel_count() == 0) return cli::Fail(os::DisplayName(args.files[0]) + ": the clip is empty");
  *colours = StandardColours();
  if (!args.picture.empty()) {
    std::string failure = PictureColours(Files(), args.picture, colours);
    if (!failure.empty()) return cli::Fail(failure);
  }
  return kOk;
}

int ToPng(const Args& args) {
  // A terminal output is refused before any input is read.
  if (std::string refusal = cli::RefuseTerminal(args.output); !refusal.empty())
    return cli::Fail(refusal);
  std::vector<uint8_t> pixels;
  // The limit lets an oversized clip still be validated in full. ReadClip then refuses it because
  // it was not kept.
  ClipParser parser(&pixels, kMaxClipPixels);
  std::array<uint32_t, 16> colours;
  int result = LoadForShowing(args, "topng", &parser, &colours);
  if (result != kOk) return result;
  // By this point pixel_count is at most kMaxClipPixels and the scale at most 64, so the uint64_t
  // product cannot overflow.
  if (parser.pixel_count() * args.scale * args.scale > kMaxImagePixels)
    return cli::Fail("the image would be too large at scale " + std::to_string(args.scale));
  std::vector<uint8_t> png;
  std::string failure =
      EncodePng(parser.width(), parser.height(), pixels, args.scale, colours, &png);
  if (failure.empty()) failure = os::WriteOutput(Files(), args.output, png);
  return failure.empty() ? kOk : cli::Fail(failure);
}

int View(const Args& args) {
  std::vector<uint8_t> pixels;
  ClipParser parser(&pixels, kMaxClipPixels);
  std::array<uint32_t, 16> colours;
  int result = LoadForShowing(args, "view", &parser, &colours);
  if (result != kOk) return result;
  // Scale 0 tells ShowClip to pick a scale that fits the display. The size check below then counts
  // 0 as 1.
  const int scale = args.has_scale ? args.scale : 0;
  if (parser.pixel_count() * std::max(scale, 1) * std::max(scale, 1) > kMaxImagePixels)
    return cli::Fail("the window would be too large at scale " + std::to_string(scale));
  std::string failure = ShowClip(os::DisplayName(args.files[0]), parser.width(), parser.height(), pixels,
                                 colours, scale, args.background);
  return failure.empty() ? kOk : cli::Fail(failure);
}

int Cut(const Args& args) {
  // The command-line arguments are all checked before the picture is read, so usage errors cost no
  // input.
  if (args.files.size() != 1) return cli::UsageError("cut needs one picture");
  if (args.rect.empty())
    return cli::UsageError("cut needs a rectangle: -g WxH+X+Y or -g X1,Y1,X2,Y2");
  std::optional<Rect> rect = ParseRect(args.rect);
  if (!rect) return cli::UsageError("not a rectangle: " + args.rect);
  if (!OnScreen(*rect))
    return cli::Fail("the rectangle " + args.rect + " leaves the 640x480 screen");
  if (std::string refusal = cli::RefuseTerminal(args.output); !refusal.empty())
    return cli::Fail(refusal);
  const std::string& path = args.files[0];
  std::vector<uint8_t> picture;
  std::string failure = os::ReadWhole(Files(), path, kMaxPictureBytes, &picture);
  if (!failure.empty()) return cli::Fail(failure);
  // A picture Talvex would show as garbage is refused, unless asked for as it is.
  const PictureVerdict verdict = JudgePicture(os::DisplayName(path), picture);
  if (verdict.status != kOk && !args.as_is)
    return cli::Fail(verdict.refusal + "; or cut it as it is: --as-is", verdict.status);
  // The palette note is printed even with --as-is, since it concerns the colours that the cut
  // clip's indices will show.
  if (!verdict.palette_note.empty()) cli::Note(verdict.palette_note);
  std::vector<uint8_t> bytes;
  // The picture was moved into CutClip, so it must not be used after this call.
  failure = CutClip(path, std::move(picture), *rect, &bytes);
  if (failure.empty()) failure = os::WriteOutput(Files(), args.output, bytes);
  return failure.empty() ? kOk : cli::Fail(failure);
}

struct Command {
  const char* name;
  std::vector<cli::Option> options;
  int (*run)(const Args&);
};

// Returns the commands with the options each takes.
const std::vector<Command>& Commands() {
  // Static options are shared by the commands that list them and are built once.
  static const cli::Option kPicture{'p', "picture", true}, kPalette{0, "palette", true},
      kScale{'s', "scale", true}, kOutput{'o', "output", true};
  static const std::vector<Command> commands = {
      {"info", {{0, "machine", false}}, Info},
      {"check", {}, Check},
      {"topng", {kPicture, kPalette, kScale, kOutput}, ToPng},
      {"cut", {{'g', "geometry", true}, kOutput, {0, "as-is", false}}, Cut},
      {"view", {kPicture, kPalette, kScale, {0, "background", true}}, View}};
  return commands;
}

// Runs the command line; returns the exit code.
int Run(std::vector<std::string> words) {
  if (words.empty()) return cli::UsageError("a command is needed");
  const std::string command = words[0];
  // --help and --version are recognised here as the first word, and after a command through
  // parsed.help and parsed.version.
  if (command == "--help" || command == "-h") {
    cli::Print(kUsage);
    return kOk;
  }
  if (command == "--version") {
    cli::Print(cli::VersionLine());
    return kOk;
  }
  // Once the command word is removed, only its options and operands reach the parser.
  words.erase(words.begin());
  for (const Command& c : Commands()) {
    if (command != c.name) continue;
    cli::Parsed parsed;
    std::string failure = cli::Parse(words, c.options, &parsed);
    // Help and version are checked before the parse failure, so they still work when other options
    // are wrong.
    if (parsed.help) {
      cli::Print(kUsage);
      return kOk;
    }
    if (parsed.version) {
      cli::Print(cli::VersionLine());
      return kOk;
    }
    Args args;
    // TakeValues runs only when the parse succeeded, and either failure becomes a usage error.
    if (failure.empty()) failure = TakeValues(parsed, &args);
    if (!failure.empty()) return cli::UsageError(failure);
    return c.run(args);
  }
  // This is reached only when no command name matched.
  return cli::UsageError("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) {
  os::HoldClosedStandardStreams();
  os::EndAsShellTool();
  cli::SetProgram("talvex-clip");
  return cli::Finish(Run(std::vector<std::string>(argv + 1, argv + argc)));
}
