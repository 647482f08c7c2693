#pragma once

namespace pc {

// Thrown to unwind the whole program back to its entry; carries the exit code.
struct ProgramExit {
  int code;
};

// Ends the program with `code` (unwinds to the entry, which returns the code).
[[noreturn]] void Halt(int code);

}  // namespace pc
