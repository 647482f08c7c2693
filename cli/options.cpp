/*
 * Splits command-line words into options with their values and into operands. Parse walks the
 * words in order. A word that is shorter than two characters or does not start with '-' is an
 * operand, and after "--" every word is an operand. Any other word goes to TakeOption, which may
 * also consume the next word as a value. Find resolves a key by letter or by long name. Has and
 * Value then search the options given, in the order they came.
 */
#include "options.h"

namespace cli {

bool Parsed::Has(std::string_view name) const {
  for (const auto& [option, value] : given)
    if (option == name) return true;
  return false;
}

std::string Parsed::Value(std::string_view name, const std::string& fallback) const {
  std::string found = fallback;
  for (const auto& [option, value] : given)
    if (option == name) found = value;
  return found;
}

namespace {

// Returns the option of `options` whose long name or letter is `key` (a
// letter when `key` is one character), or nullptr.
const Option* Find(const std::vector<Option>& options, std::string_view key) {
  for (const Option& o : options)
    if (key.size() == 1 ? o.letter == key[0] : key == o.name) return &o;
  return nullptr;
}

// Reads the option word words[*i] (`--name[=value]` or `-x[value]`), a value
// from the next word when it needs one. Returns "" or the usage error.
std::string TakeOption(const std::vector<std::string>& words, size_t* i,
                       const std::vector<Option>& options, Parsed* parsed) {
  const std::string& w = words[*i];
  // Help and version are checked before the option table, so they work in every command without
  // being listed. Only the exact words match, so "--helpful" stays unknown.
  if (w == "--help" || w == "-h") {
    parsed->help = true;
    return "";
  }
  if (w == "--version") {
    parsed->version = true;
    return "";
  }
  const bool is_long = w.compare(0, 2, "--") == 0;
  const size_t equals = is_long ? w.find('=') : std::string::npos;
  // With no '=', `equals - 2` wraps, and substr takes the rest of the word. For "--output=out",
  // equals is 8, so the key is substr(2, 6), which is "output".
  const std::string key = is_long ? w.substr(2, equals - 2) : w.substr(1, 1);
  const Option* option = Find(options, key);
  if (option == nullptr) return "unknown option " + w;
  std::string value;
  bool attached = false;
  if (is_long && equals != std::string::npos) {
    value = w.substr(equals + 1);
    attached = true;
  } else if (!is_long && w.size() > 2) {
    value = w.substr(2);
    attached = true;
  }
  // The error names only the option part: "--machine=yes" is shown as "--machine", and "-oX" as
  // "-o".
  const std::string shown = is_long ? "--" + key : w.substr(0, 2);
  if (!option->takes_value) {
    if (attached) return shown + " takes no value";
  } else if (!attached) {
    if (*i + 1 >= words.size()) return shown + " needs a value";
    // The next word is taken even if it starts with '-', so "-o -" gives the value "-".
    value = words[++*i];
  }
  parsed->given.emplace_back(option->name, value);
  return "";
}

}  // namespace

std::string Parse(const std::vector<std::string>& words, const std::vector<Option>& options,
                  Parsed* parsed) {
  bool options_end = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (options_end || w.size() < 2 || w[0] != '-') {
      parsed->operands.push_back(w);
    } else if (w == "--") {
      options_end = true;
    } else if (std::string failure = TakeOption(words, &i, options, parsed); !failure.empty()) {
      return failure;
    }
  }
  return "";
}

}  // namespace cli
