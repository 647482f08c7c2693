/*
 * Checks only the first file the program opens. It reads up to the first 128 bytes, and when
 * ShownAsIs rejects that header it keeps LayoutWarning's line and writes it through out_ with the
 * program prefix. Repeat writes the kept line again.
 */
#include "pcx_layout/picture_note.h"

#include <memory>
#include <vector>

#include "pcx_layout/pcx_layout.h"

namespace pcx_layout {

namespace {

// Returns `name` with control characters as '?': a file name never moves
// the terminal's cursor or colours.
std::string Printable(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return name;
}

}  // namespace

void PictureNote::Opened(pc::FileSystem& files, const std::string& path) {
  // seen_ is set before the open, so a file that fails to open still uses up the one check.
  if (seen_) return;
  seen_ = true;
  std::unique_ptr<pc::FileReader> file;
  if (files.OpenForReading(path, &file) != 0) return;
  std::vector<uint8_t> bytes(kHeaderBytes);
  size_t have = 0;
  while (have < bytes.size()) {
    size_t n = 0;
    if (file->Read(bytes.data() + have, bytes.size() - have, &n) != 0 || n == 0) break;
    have += n;
  }
  const Header header = ReadHeader(bytes.data(), have);
  if (ShownAsIs(header)) return;
  line_ = LayoutWarning(Printable(path), header);
  Repeat();
}

void PictureNote::Repeat() {
  if (!line_.empty()) out_(program_ + ": " + line_ + '\n');
}

}  // namespace pcx_layout
