/*
 * Turns the command-line words into Options in one pass from left to right, much as getopt with
 * long options would. Each word is a file, the end marker, a flag, or an option whose value comes
 * from the same word or the next one. A later sizing, dither or palette option replaces an earlier
 * one. The number of files is checked only after every word is read, and --help or --version skip
 * that check.
 */
#include "options.h"

namespace picture_tool {

namespace {

// Returns whether `word` is the long option `name`, taking its value after
// `=` or from the next word; `*error` is set when the value is missing.
bool LongWithValue(const std::vector<std::string>& words, size_t* i, const std::string& name,
                   std::string* value, std::string* error) {
  const std::string& w = words[*i];
  // rfind at position 0 is a prefix test: "--output=b.pcx" gives the value "b.pcx", and
  // "--output=" gives an empty value that the caller must refuse itself.
  if (w.rfind(name + "=", 0) == 0) {
    *value = w.substr(name.size() + 1);
    return true;
  }
  // A word such as "--outputx" is neither the name nor the name with '=', so it is not this
  // option.
  if (w != name) return false;
  if (*i + 1 >= words.size()) {
    *error = name + " needs a value";
    // Returns true with the error set, so the caller stops at this option instead of trying the
    // next option's name.
    return true;
  }
  *value = words[++*i];
  return true;
}

}  // namespace

std::string ParseOptions(const std::vector<std::string>& words, Options* options) {
  bool options_end = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    std::string value, error;
    // After "--", every word is a file; "-" alone (standard input) and an empty word count as
    // files too.
    if (options_end || w == "-" || w.empty() || w[0] != '-') {
      options->files.push_back(w);
    } else if (w == "--") {
      options_end = true;
    } else if (w == "--help" || w == "-h") {
      options->help = true;
    } else if (w == "--version") {
      options->version = true;
    } else if (w == "--check") {
      options->check = true;
    } else if (w == "--fit") {
      options->sizing = Sizing::kFit;
    } else if (w == "--fill") {
      options->sizing = Sizing::kFill;
    } else if (w == "--stretch") {
      options->sizing = Sizing::kStretch;
    } else if (w == "--no-scale") {
      options->sizing = Sizing::kNoScale;
    } else if (w == "--for-clips") {
      options->dither = Dither::kForClips;
    } else if (w.size() > 2 && w.compare(0, 2, "-o") == 0) {
      options->output = w.substr(2);
    } else if (w == "-o") {
      // An empty next word is refused rather than taken as the file name.
      if (i + 1 >= words.size() || words[i + 1].empty()) return "-o needs a file";
      options->output = words[++i];
    } else if (LongWithValue(words, &i, "--output", &value, &error)) {
      if (!error.empty()) return error;
      if (value.empty()) return "--output needs a file";
      options->output = value;
    } else if (LongWithValue(words, &i, "--dither", &value, &error)) {
      if (!error.empty()) return error;
      if (value == "none") {
        options->dither = Dither::kNone;
      } else if (value == "ordered") {
        options->dither = Dither::kOrdered;
      } else if (value == "diffusion") {
        options->dither = Dither::kDiffusion;
      } else {
        return "--dither is none, ordered or diffusion, not '" + value + "'";
      }
    } else if (LongWithValue(words, &i, "--palette", &value, &error)) {
      if (!error.empty()) return error;
      if (value == "standard") {
        options->palette = PaletteKind::kStandard;
      } else if (value == "adaptive") {
        options->palette = PaletteKind::kAdaptive;
      } else if (value.empty()) {
        return "--palette is standard, adaptive or a PCX picture";
      } else {
        // Any other value is taken as the path of a PCX picture; its file is read later, when the
        // conversion starts.
        options->palette = PaletteKind::kFromPicture;
        options->palette_picture = value;
      }
    } else {
      return "unknown option " + w;
    }
  }
  // Help and version need no file, so they skip the file-count rules below.
  if (options->help || options->version) return "";
  if (options->check) {
    if (options->files.empty()) return "--check needs a picture";
    return "";
  }
  // A conversion takes exactly one image.
  if (options->files.size() != 1)
    return options->files.empty() ? "an image is needed" : "one image at a time";
  return "";
}

}  // namespace picture_tool
