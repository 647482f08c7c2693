/*
 * Writes the runtime-error line to the console when a machine exists, then halts with the same
 * code.
 */
#include "pc/run_error.h"

#include <string>

#include "pc/machine.h"
#include "pc/program_end.h"

namespace pc {

void RunError(int code) {
  if (HasMachine()) {
    std::string text = "Runtime error ";
    text.append(std::to_string(code));
    // Only 203 gets a name: "Runtime error 203: heap overflow."
    if (code == 203) text.append(": heap overflow");
    text.append(".\r\n");
    Pc().console().Write(text);
  }
  Halt(code);
}

}  // namespace pc
