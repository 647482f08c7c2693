#pragma once

// Standard input, output and error when the process was started with one of
// them closed: their numbers are taken before any other file could get them.

namespace os {

// What a closed standard stream becomes.
enum class ClosedStream {
  // /dev/null opened for reading and writing: it takes what is written to it
  // (talvex: the terminal's text goes nowhere, the X connection gets another number).
  kDiscards,
  // /dev/null opened the wrong way round: it fails as a closed stream does
  // (EBADF), so that a tool reports the output it could not write.
  kFails,
};

// Gives each closed standard stream /dev/null as `policy` says.
void HoldClosedStandardStreams(ClosedStream policy = ClosedStream::kFails);

}  // namespace os
