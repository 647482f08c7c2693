#include "options.h"

namespace picture_tool {

namespace {

// Returns whether `word` is the long option `name`, taking its value after
// `=` or from the next word; `*error` is set when the value is missing.
bool LongWithValue(const std::vector<std::string>& words, size_t* i, const std::string& name,
                   std::string* value, std::string* error) {
  const std::string& w = words[*i];
  if (w.rfind(name + "=", 0) == 0) {
    *value = w.substr(name.size() + 1);
    return true;
  }
  if (w != name) return false;
  if (*i + 1 >= words.size()) {
    *error = name + " needs a value";
    return true;
  }
  *value = words[++*i];
  return true;
}

// Sets what the option `w`, which takes no value, says; returns false for
// any other word.
bool Flag(const std::string& w, Options* options) {
  if (w == "--help" || w == "-h") return options->help = true;
  if (w == "--version") return options->version = true;
  if (w == "--check") return options->check = true;
  if (w == "--for-clips") return options->dither = Dither::kForClips, true;
  static const struct {
    const char* name;
    Sizing sizing;
  } kSizings[] = {{"--fit", Sizing::kFit},
                  {"--fill", Sizing::kFill},
                  {"--stretch", Sizing::kStretch},
                  {"--no-scale", Sizing::kNoScale}};
  for (const auto& s : kSizings)
    if (w == s.name) return options->sizing = s.sizing, true;
  return false;
}

// Sets the dither `value` names; returns an empty string or the usage error.
std::string SetDither(const std::string& value, Options* options) {
  if (value == "none") {
    options->dither = Dither::kNone;
  } else if (value == "ordered") {
    options->dither = Dither::kOrdered;
  } else if (value == "diffusion") {
    options->dither = Dither::kDiffusion;
  } else {
    return "--dither is none, ordered or diffusion, not '" + value + "'";
  }
  return "";
}

// Sets the palette `value` names; returns an empty string or the usage error.
std::string SetPalette(const std::string& value, Options* options) {
  if (value.empty()) return "--palette is standard, adaptive or a PCX picture";
  if (value == "standard") {
    options->palette = PaletteKind::kStandard;
  } else if (value == "adaptive") {
    options->palette = PaletteKind::kAdaptive;
  } else {
    options->palette = PaletteKind::kFromPicture;
    options->palette_picture = value;
  }
  return "";
}

// Reads the option at words[*i] that takes a value (moving *i past a value
// in the next word). Returns an empty string, or the usage error.
std::string WithValue(const std::vector<std::string>& words, size_t* i, Options* options) {
  const std::string& w = words[*i];
  std::string value, error;
  if (w.size() > 2 && w.compare(0, 2, "-o") == 0) {
    options->output = w.substr(2);
  } else if (w == "-o") {
    if (*i + 1 >= words.size() || words[*i + 1].empty()) return "-o needs a file";
    options->output = words[++*i];
  } else if (LongWithValue(words, i, "--output", &value, &error)) {
    if (error.empty() && value.empty()) error = "--output needs a file";
    options->output = value;
  } else if (LongWithValue(words, i, "--dither", &value, &error)) {
    if (error.empty()) error = SetDither(value, options);
  } else if (LongWithValue(words, i, "--palette", &value, &error)) {
    if (error.empty()) error = SetPalette(value, options);
  } else {
    error = "unknown option " + w;
  }
  return error;
}

// Returns what is missing from the files the options need, or "".
std::string MissingFiles(const Options& options) {
  if (options.help || options.version) return "";
  if (options.check) return options.files.empty() ? "--check needs a picture" : "";
  if (options.files.size() != 1)
    return options.files.empty() ? "an image is needed" : "one image at a time";
  return "";
}

}  // namespace

std::string ParseOptions(const std::vector<std::string>& words, Options* options) {
  bool options_end = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (options_end || w == "-" || w.empty() || w[0] != '-') {
      options->files.push_back(w);
    } else if (w == "--") {
      options_end = true;
    } else if (!Flag(w, options)) {
      std::string error = WithValue(words, &i, options);
      if (!error.empty()) return error;
    }
  }
  return MissingFiles(*options);
}

}  // namespace picture_tool
