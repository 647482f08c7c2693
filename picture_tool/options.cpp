#include "options.h"

#include "cli/options.h"

namespace picture_tool {

namespace {

// Returns the options talvex-picture takes.
const std::vector<cli::Option>& Known() {
  static const std::vector<cli::Option> known = {
      {'o', "output", true}, {0, "check", false},    {0, "fit", false},   {0, "fill", false},
      {0, "stretch", false}, {0, "no-scale", false}, {0, "dither", true}, {0, "palette", true},
      {0, "for-clips", false}};
  return known;
}

// Reads one option given into *options; returns "" or the usage error.
std::string Take(const std::string& name, const std::string& value, Options* options) {
  if (name == "check") {
    options->check = true;
  } else if (name == "fit") {
    options->sizing = Sizing::kFit;
  } else if (name == "fill") {
    options->sizing = Sizing::kFill;
  } else if (name == "stretch") {
    options->sizing = Sizing::kStretch;
  } else if (name == "no-scale") {
    options->sizing = Sizing::kNoScale;
  } else if (name == "for-clips") {
    options->dither = Dither::kForClips;
  } else if (name == "output") {
    if (value.empty()) return "-o needs a file";
    options->output = value;
  } else if (name == "dither") {
    if (value == "none") {
      options->dither = Dither::kNone;
    } else if (value == "ordered") {
      options->dither = Dither::kOrdered;
    } else if (value == "diffusion") {
      options->dither = Dither::kDiffusion;
    } else {
      return "--dither is none, ordered or diffusion, not '" + value + "'";
    }
  } else if (name == "palette") {
    if (value == "standard") {
      options->palette = PaletteKind::kStandard;
    } else if (value == "adaptive") {
      options->palette = PaletteKind::kAdaptive;
    } else if (value.empty()) {
      return "--palette is standard, adaptive or a PCX picture";
    } else {
      options->palette = PaletteKind::kFromPicture;
      options->palette_picture = value;
    }
  }
  return "";
}

}  // namespace

std::string ParseOptions(const std::vector<std::string>& words, Options* options) {
  cli::Parsed parsed;
  std::string failure = cli::Parse(words, Known(), &parsed);
  options->help = parsed.help;
  options->version = parsed.version;
  options->files = parsed.operands;
  if (!failure.empty()) return failure;
  for (const auto& [name, value] : parsed.given)
    if (failure = Take(name, value, options); !failure.empty()) return failure;
  if (options->help || options->version) return "";
  if (options->check) {
    if (options->files.empty()) return "--check needs a picture";
    return "";
  }
  if (options->files.size() != 1)
    return options->files.empty() ? "an image is needed" : "one image at a time";
  return "";
}

}  // namespace picture_tool
