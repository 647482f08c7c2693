// Code page 437 both ways, and host names through their DOS form, on arbitrary
// bytes: every byte is one character or one replacement, nothing is lost on
// the way back, and no name comes back as another.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc/files/cp437.h"
#include "pc/files/host_names.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // UTF-8 to code page 437: one code or one "?" per character or malformed byte.
  size_t units = 0;
  for (size_t i = 0; i < bytes.size(); ++units) {
    char32_t c = 0;
    size_t len = pc::DecodeUtf8(bytes.substr(i), &c);
    Check(len <= 4 && (len == 0 || c <= 0x10FFFF));
    i += len ? len : 1;
  }
  std::string cp437 = pc::Utf8ToCp437(bytes, '?');
  Check(cp437.size() == units);
  for (unsigned char b : cp437) Check(b >= 0x20 && b != 0x7F);
  Check(pc::Utf8ToCp437(pc::Cp437ToUtf8(cp437), '?') == cp437);

  // Code page 437 to UTF-8: well formed, and back to the same codes but for the control codes.
  std::string utf8 = pc::Cp437ToUtf8(bytes);
  std::string back = pc::Utf8ToCp437(utf8, '?');
  Check(back.size() == bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    Check(back[i] == (b < 0x20 || b == 0x7F ? '?' : bytes[i]));
  }

  // Host names: the DOS form has one code per unit, keeps the exact bytes,
  // shows no control code, and a typed name (no control codes) is itself.
  pc::HostNames names;
  std::string dos = names.ToDos(bytes);
  Check(dos.size() == units);
  Check(dos.find_first_of(std::string("\0\n\r", 3)) == std::string::npos);
  Check(size == 0 || names.ToHost(dos) == bytes);
  Check(size == 0 || names.ToHost(dos + ".PCX") == std::string(bytes) + ".PCX");
  for (unsigned char b : dos)
    for (unsigned char s : names.DisplayText(b)) Check(s >= 0x20 && s != 0x7F);
  Check(cp437.empty() || names.ToHost(cp437) == pc::Cp437ToUtf8(cp437));
  return 0;
}
