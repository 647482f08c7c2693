// The screen decoder on arbitrary data: it reads no operand past the data's
// end (the input is an exact-size buffer) and writes only text memory.

#include "app/uncrunch.h"
#include "fuzz_support.h"
#include "pc/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  uint16_t dest = static_cast<uint16_t>(data[0] | data[1] << 8);
  data += 2;
  size -= 2;
  if (size > 65535) size = 65535;
  testing_support::ScriptedHost host;
  fuzz_support::Run(host, [&] { Uncrunch(data, dest, static_cast<uint16_t>(size)); });
  return 0;
}
