// talvex-clip: looks at, checks, converts and cuts clip files from the command line.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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

constexpr int kOk = 0, kBadClip = 1, kFailed = 2;

// The largest clip that topng and view take in, and the largest image they make.
constexpr uint64_t kMaxClipPixels = 4096 * 4096;
constexpr uint64_t kMaxImagePixels = 8192 * 8192;

const char kUsage[] =
    "Usage: talvex-clip COMMAND ...\n"
    "  info [--machine] [FILE...]    size, runs and bytes of each clip (none: standard input)\n"
    "  check FILE...                 exit 1 and the first fault when a clip is bad\n"
    "  topng CLIP [-p PICTURE.pcx | --palette=standard] [-s N] [-o OUT.png]\n"
    "  cut PICTURE.pcx -g RECT [-o OUT.clp] [--as-is]\n"
    "  view CLIP [-p PICTURE.pcx | --palette=standard] [-s N]\n"
    "  --help, --version\n"
    "FILE or CLIP `-' is standard input; `-o -' (the default) is standard output.\n"
    "RECT is WxH+X+Y or X1,Y1,X2,Y2 (inclusive corners) on the 640x480 screen.\n"
    "Exit status: 0 all well, 1 a clip is bad, 2 a usage, read or write error,\n"
    "128 + the signal on SIGINT, SIGTERM or SIGHUP.\n";

// Returns the host's files, as every input and output of this command meets them.
os::RealFileSystem& Files() {
  static os::RealFileSystem files;
  return files;
}

int UsageError(const std::string& what) {
  return os::Tell("talvex-clip", what + "\nTry 'talvex-clip --help'.", kFailed);
}

int Failed(const std::string& what) { return os::Tell("talvex-clip", what, kFailed); }

// The command's words: options with their values, and the rest.
struct Args {
  std::vector<std::string> files;
  std::string picture, rect, output = "-";
  bool standard = false, machine = false, has_scale = false, as_is = false;
  int scale = 1;
};

// Returns the blank-separated words of `text`.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Returns whether words[*i] is option -`letter` or --`name`, its value attached
// or not as getopt takes it (-s3, -s 3, --scale=3, --scale 3): the value into
// *value ("" when there is none), *i past a value in the next word.
bool TakeOption(const std::vector<std::string>& words, size_t* i, char letter,
                const std::string& name, std::string* value) {
  const std::string& w = words[*i];
  const std::string brief = std::string("-") + letter, full = "--" + name;
  value->clear();
  if (w.size() > 2 && w.compare(0, 2, brief) == 0 && w[1] != '-') {
    *value = w.substr(2);
  } else if (w.compare(0, full.size() + 1, full + "=") == 0) {
    *value = w.substr(full.size() + 1);
  } else if (w == brief || w == full) {
    if (*i + 1 < words.size()) *value = words[++*i];
  } else {
    return false;
  }
  return true;
}

// Reads the words after the command; `allowed` names the command's options,
// blank-separated. Returns an empty string or the usage error.
std::string ParseArgs(const std::vector<std::string>& words, const std::string& allowed,
                      Args* args) {
  const std::vector<std::string> allowed_words = Words(allowed);
  auto allows = [&](const std::string& option) {
    return std::find(allowed_words.begin(), allowed_words.end(), option) != allowed_words.end();
  };
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    std::string value;
    auto option = [&](char letter, const std::string& name) {
      return allows(std::string(1, letter)) && TakeOption(words, &i, letter, name, &value);
    };
    if (w == "--machine" && allows("machine")) {
      args->machine = true;
    } else if (w == "--as-is" && allows("as-is")) {
      args->as_is = true;
    } else if (w == "--palette=standard" && allows("p")) {
      args->standard = true;
    } else if (option('p', "picture")) {
      if (value.empty()) return "-p needs a picture";
      args->picture = value;
    } else if (option('g', "geometry")) {
      if (value.empty()) return "-g needs a rectangle";
      args->rect = value;
    } else if (option('o', "output")) {
      if (value.empty()) return "-o needs a file";
      args->output = value;
    } else if (option('s', "scale")) {
      if (value.empty()) return "-s needs a scale";
      char* end = nullptr;
      long n = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || n < 1 || n > 64) return "the scale must be 1 to 64";
      args->scale = static_cast<int>(n);
      args->has_scale = true;
    } else if (w.size() > 1 && w[0] == '-') {
      return "unknown option " + w;
    } else {
      args->files.push_back(w);
    }
  }
  if (args->standard && !args->picture.empty())
    return "-p and --palette=standard exclude each other";
  return "";
}

// Reads the clip `path` through the parser; returns kOk, kBadClip (fault
// printed) or kFailed (read error printed).
int ReadClip(const std::string& path, ClipParser* parser) {
  std::string failure = ReadInput(
      Files(), path, [&](const uint8_t* data, size_t size) { return parser->Feed(data, size); });
  if (!failure.empty()) return Failed(failure);
  if (!parser->Finish()) {
    std::cerr << "talvex-clip: " << os::DisplayName(path) << ": byte " << parser->fault_offset()
              << ": " << parser->fault() << "\n";
    return kBadClip;
  }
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
    status = std::max(status, result);
    if (result != kOk) continue;
    if (args.machine)
      std::cout << parser.width() << " " << parser.height() << " " << parser.runs() << " "
                << parser.bytes() << " " << f << "\n";
    else
      std::cout << f << ": " << parser.width() << "x" << parser.height() << ", " << parser.runs()
                << " runs, " << parser.bytes() << " bytes\n";
  }
  return status;
}

int Check(const Args& args) {
  if (args.files.empty()) return UsageError("check needs a clip file");
  int status = kOk;
  for (const std::string& f : args.files) {
    ClipParser parser;
    status = std::max(status, ReadClip(f, &parser));
  }
  return status;
}

// Reads one clip's pixels and the palette the arguments ask for.
int LoadForShowing(const Args& args, const char* command, ClipParser* parser,
                   std::array<uint32_t, 16>* colours) {
  if (args.files.size() != 1) return UsageError(std::string(command) + " needs one clip file");
  int result = ReadClip(args.files[0], parser);
  if (result != kOk) return result;
  if (parser->pixel_count() == 0)
    return Failed(os::DisplayName(args.files[0]) + ": the clip is empty");
  *colours = StandardColours();
  if (!args.picture.empty()) {
    std::string failure = PictureColours(Files(), args.picture, colours);
    if (!failure.empty()) return Failed(failure);
  }
  return kOk;
}

int ToPng(const Args& args) {
  std::vector<uint8_t> pixels;
  ClipParser parser(&pixels, kMaxClipPixels);
  std::array<uint32_t, 16> colours;
  int result = LoadForShowing(args, "topng", &parser, &colours);
  if (result != kOk) return result;
  if (parser.pixel_count() * args.scale * args.scale > kMaxImagePixels)
    return Failed("the image would be too large at scale " + std::to_string(args.scale));
  std::vector<uint8_t> png;
  std::string failure =
      EncodePng(parser.width(), parser.height(), pixels, args.scale, colours, &png);
  if (failure.empty()) failure = os::WriteOutput(Files(), args.output, png);
  return failure.empty() ? kOk : Failed(failure);
}

int View(const Args& args) {
  std::vector<uint8_t> pixels;
  ClipParser parser(&pixels, kMaxClipPixels);
  std::array<uint32_t, 16> colours;
  int result = LoadForShowing(args, "view", &parser, &colours);
  if (result != kOk) return result;
  const int scale = args.has_scale ? args.scale : 0;
  if (parser.pixel_count() * std::max(scale, 1) * std::max(scale, 1) > kMaxImagePixels)
    return Failed("the window would be too large at scale " + std::to_string(scale));
  std::string failure = ShowClip(os::DisplayName(args.files[0]), parser.width(), parser.height(),
                                 pixels, colours, scale);
  return failure.empty() ? kOk : Failed(failure);
}

int Cut(const Args& args) {
  if (args.files.size() != 1) return UsageError("cut needs one picture");
  if (args.rect.empty()) return UsageError("cut needs a rectangle: -g WxH+X+Y or -g X1,Y1,X2,Y2");
  std::optional<Rect> rect = ParseRect(args.rect);
  if (!rect) return UsageError("not a rectangle: " + args.rect);
  if (!OnScreen(*rect)) return Failed("the rectangle " + args.rect + " leaves the 640x480 screen");
  const std::string& path = args.files[0];
  std::vector<uint8_t> picture;
  std::string failure = ReadWhole(Files(), path, kMaxPictureBytes, &picture);
  if (!failure.empty()) return Failed(failure);
  // A picture Talvex would show as garbage is refused, unless asked for as it is.
  const PictureVerdict verdict = JudgePicture(os::DisplayName(path), picture);
  if (verdict.status != kOk && !args.as_is) {
    std::cerr << "talvex-clip: " << verdict.refusal << "; or cut it as it is: --as-is\n";
    return verdict.status;
  }
  if (!verdict.palette_note.empty()) std::cerr << "talvex-clip: " << verdict.palette_note << "\n";
  std::vector<uint8_t> bytes;
  failure = CutClip(path, std::move(picture), *rect, &bytes);
  if (failure.empty()) failure = os::WriteOutput(Files(), args.output, bytes);
  return failure.empty() ? kOk : Failed(failure);
}

// Ends what went to standard output: a write or close that failed turns
// `status` into a failure with a message. Returns the exit code.
int FinishStandardOutput(int status) {
  return os::EndWithStandardOutput(Files(), "talvex-clip", status, kFailed);
}

// Runs the command line; returns the exit code.
int Run(std::vector<std::string> words) {
  if (words.empty()) return UsageError("a command is needed");
  const std::string command = words[0];
  words.erase(words.begin());
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return kOk;
  }
  if (command == "--version") {
    std::cout << "talvex-clip 1.0\n";
    return kOk;
  }
  struct Command {
    const char* name;
    const char* options;
    int (*run)(const Args&);
  };
  static const Command kCommands[] = {{"info", "machine", Info},
                                      {"check", "", Check},
                                      {"topng", "p s o", ToPng},
                                      {"cut", "g o as-is", Cut},
                                      {"view", "p s", View}};
  for (const Command& c : kCommands) {
    if (command != c.name) continue;
    Args args;
    std::string failure = ParseArgs(words, c.options, &args);
    if (!failure.empty()) return UsageError(failure);
    return c.run(args);
  }
  return UsageError("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv) {
  os::HoldClosedStandardStreams();
  os::EndAsShellTool();
  return FinishStandardOutput(Run(std::vector<std::string>(argv + 1, argv + argc)));
}
