#include "pc/files/host_names.h"

#include "pc/files/cp437.h"

namespace pc {

namespace {

constexpr uint8_t kUnshown = 0x1F;  // the stand-in that shows U+FFFD
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// Returns the UTF-8 text that a name's character shows; empty `character` is a byte that is not
// UTF-8.
std::string ShownText(std::string_view character) {
  char32_t c = 0;
  if (character.empty() || DecodeUtf8(character, &c) == 0 || c == 0) return kReplacementCharacter;
  // A control character must not reach the terminal as itself: a PC shows its glyph.
  if (c < 0x20 || c == 0x7F) return Cp437ToUtf8(std::string(1, static_cast<char>(c)));
  if (c >= 0x80 && c < 0xA0) return kReplacementCharacter;
  return std::string(character);
}

}  // namespace

uint8_t HostNames::StandIn(std::string_view character) {
  std::string shown = ShownText(character);
  if (shown == kReplacementCharacter) return kUnshown;
  uint8_t free_code = 0;
  for (uint8_t code = 1; code < kUnshown; ++code) {
    if (code == '\n' || code == '\r') continue;
    if (shown_[code] == shown) return code;
    if (shown_[code].empty() && free_code == 0) free_code = code;
  }
  if (free_code == 0) return kUnshown;
  shown_[free_code] = shown;
  return free_code;
}

std::string HostNames::ToDos(std::string_view host) {
  std::string dos;
  bool exact = true;
  size_t i = 0;
  while (i < host.size()) {
    char32_t c = 0;
    size_t len = DecodeUtf8(host.substr(i), &c);
    int code = len ? UnicodeToCp437(c) : -1;
    if (code >= 0) {
      dos += static_cast<char>(code);
    } else {
      uint8_t stand_in = StandIn(host.substr(i, len));
      if (stand_in == kUnshown) shown_[kUnshown] = kReplacementCharacter;
      dos += static_cast<char>(stand_in);
      exact = false;
    }
    i += len ? len : 1;
  }
  if (!exact) {
    bool known = false;
    for (const Name& n : names_) known = known || n.dos == dos;
    // The first name given a DOS form keeps it (only names with U+FFFD stand-ins can meet).
    if (!known) names_.push_back({dos, std::string(host)});
  }
  return dos;
}

std::string HostNames::ToHost(std::string_view dos) const {
  const Name* base = nullptr;
  for (const Name& n : names_)
    if (dos.starts_with(n.dos) && (!base || n.dos.size() > base->dos.size())) base = &n;
  std::string_view rest = dos.substr(base ? base->dos.size() : 0);
  for (unsigned char ch : rest)
    if (ch < 0x20) return {};
  return (base ? base->host : std::string()) + Cp437ToUtf8(rest);
}

std::string HostNames::DisplayText(uint8_t code) const {
  if (code < shown_.size() && !shown_[code].empty()) return shown_[code];
  return Cp437ToUtf8(std::string(1, static_cast<char>(code)));
}

}  // namespace pc
