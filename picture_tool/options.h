#pragma once

// talvex-picture's command line.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace picture_tool {

enum class Sizing { kFit, kFill, kStretch, kNoScale };
// kForClips: diffusion that keeps runs of one colour where the eye won't miss
// the dots, for clips that stay small.
enum class Dither { kNone, kOrdered, kDiffusion, kForClips };
enum class PaletteKind { kStandard, kAdaptive, kFromPicture };

struct Options {
  bool help = false, version = false, check = false;
  std::vector<std::string> files;  // the image to convert, or the pictures to check
  std::string output = "-";
  Sizing sizing = Sizing::kFit;
  Dither dither = Dither::kDiffusion;
  PaletteKind palette = PaletteKind::kStandard;
  std::string palette_picture;  // with kFromPicture
  std::array<uint8_t, 48>
      colours{};  // with kFromPicture: its 16 colours, as a PCX header holds them
};

// Reads the words after the program's name into *options, as getopt does
// (`-oOUT`, `-o OUT`, `--output=OUT`, `--output OUT`, `--` ends the options,
// `-` is a file). Returns an empty string, or the usage error.
std::string ParseOptions(const std::vector<std::string>& words, Options* options);

}  // namespace picture_tool
