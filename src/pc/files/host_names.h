#pragma once

// The host's names (the command-line argument, paths) as the program's DOS strings.
//
// A DOS string holds code page 437 codes; a name on the host is bytes, as a rule
// UTF-8. A name converts character by character: a character that the code page
// has becomes its code, and one that it lacks, or a byte that is not UTF-8,
// becomes one stand-in code. Stand-ins are control codes (01h-1Fh without 0Ah
// and 0Dh, which the console acts on): the keyboard never types them into a
// name and DOS names never hold them. So the program counts, cuts and
// upper-cases such a name by the characters the user sees, and
// - the file layer gets the exact bytes back: a DOS name that begins with the
//   DOS form of a name converted this run stands for that name's own bytes,
//   followed by the rest (an appended ".PCX") in UTF-8;
// - the text screen shows each stand-in as the character it stands for: bytes
//   that are not UTF-8 as U+FFFD, as do the characters past the 28th
//   different one, which share the last code (their name still opens exactly).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class HostNames {
 public:
  // Returns the DOS string for the host name `host`, giving stand-ins as needed.
  std::string ToDos(std::string_view host);
  // Returns the host bytes that the DOS name `dos` stands for; empty when it
  // names nothing (empty, or a control code outside a converted name).
  std::string ToHost(std::string_view dos) const;
  // Returns the UTF-8 text that code `code` shows on the text screen.
  std::string DisplayText(uint8_t code) const;

 private:
  struct Name {
    std::string dos, host;
  };
  uint8_t StandIn(std::string_view character);
  std::array<std::string, 0x20> shown_;  // what each stand-in given so far shows
  std::vector<Name> names_;              // the converted names that hold stand-ins
};

}  // namespace pc
