/*
 * Ends the program: tells the host the code when a machine exists, then unwinds to the entry by
 * throwing ProgramExit.
 */
#include "pc/program_end.h"

#include "pc/machine.h"

namespace pc {

void Halt(int code) {
  if (HasMachine()) Pc().host().ProgramEnding(code);
  throw ProgramExit{code};
}

}  // namespace pc
