#include "host/x11/compose_filter.h"

#include "pc/files/cp437.h"

namespace host {

namespace {

// Returns the string between the quotes that follow the sequence's colon, with
// \" and \\ taken as the characters they escape; false when the line has no
// such string or uses any other escape (octal and hex codes give control
// characters or bytes that are not UTF-8 in the tables that use them).
bool ResultString(std::string_view line, std::string* out) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  size_t open = line.find_first_not_of(" \t", colon + 1);
  if (open == std::string_view::npos || line[open] != '"') return false;
  out->clear();
  for (size_t i = open + 1; i < line.size(); ++i) {
    if (line[i] == '"') return true;
    if (line[i] == '\\') {
      if (++i >= line.size() || (line[i] != '"' && line[i] != '\\')) return false;
    }
    out->push_back(line[i]);
  }
  return false;  // no closing quote
}

}  // namespace

bool TypesACodePageCharacter(std::string_view line) {
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] != '<') return false;
  std::string result;
  if (!ResultString(line, &result)) return false;
  char32_t c;
  size_t length = pc::DecodeUtf8(result, &c);
  return length != 0 && length == result.size() && pc::UnicodeToCp437(c) >= 0;
}

std::string ShortComposeTable(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (TypesACodePageCharacter(line)) {
      out.append(line);
      out.push_back('\n');
    }
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

}  // namespace host
