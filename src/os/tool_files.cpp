/*
 * Turns command-line paths into reads and writes on a RealFileSystem, with "-" meaning standard
 * input or output, and reports every failure as a "NAME: reason" string, empty meaning success.
 * ReadWhole gathers ReadInput's pieces into one buffer under a byte limit, and WriteOutput passes
 * the whole buffer to the whole-file writer.
 */
#include "os/tool_files.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "os/whole_file.h"

namespace os {

std::string DisplayName(const std::string& path) { return path == "-" ? "standard input" : path; }

std::string Failure(const std::string& path, int error, bool output) {
  // "-" is called standard output only when `output` is true, so a failed write to "-" is not
  // reported as standard input.
  std::string name = path != "-" ? path : output ? "standard output" : "standard input";
  switch (error) {
    case EISDIR:
      return name + ": is a directory";
    default:
      return name + ": " + std::strerror(error);
  }
}

std::string ReadInput(os::RealFileSystem& files, const std::string& path,
                      const std::function<bool(const uint8_t*, size_t)>& piece) {
  std::unique_ptr<pc::FileReader> file;
  if (path == "-") {
    file = files.StandardInput();
  } else if (int e = files.OpenForReading(path, &file)) {
    // ENOENT from the open while LookUp still finds the path means the entry exists but is not a
    // regular file.
    return e == ENOENT && files.LookUp(path) == 0 ? path + ": not a regular file"
                                                  : Failure(path, e, false);
  }
  std::vector<uint8_t> buf(1 << 16);
  for (;;) {
    size_t n = 0;
    if (int e = file->Read(buf.data(), buf.size(), &n)) return Failure(path, e, false);
    // A piece that returns false ends the read early, and this still counts as success.
    if (n == 0 || !piece(buf.data(), n)) return "";
  }
}

std::string ReadWhole(os::RealFileSystem& files, const std::string& path, size_t limit,
                      std::vector<uint8_t>* bytes) {
  bool too_long = false;
  std::string result = ReadInput(files, path, [&](const uint8_t* data, size_t size) {
    if (bytes->size() + size > limit) {
      too_long = true;
      return false;
    }
    bytes->insert(bytes->end(), data, data + size);
    return true;
  });
  // Because a stopped read returns an empty string, only the flag shows the limit was hit: with
  // limit 100, 60 bytes held and a 50-byte piece, 110 > 100 stops it.
  if (result.empty() && too_long)
    result = DisplayName(path) + ": longer than " + std::to_string(limit) + " bytes";
  return result;
}

std::string WriteOutput(os::RealFileSystem& files, const std::string& path,
                        const std::vector<uint8_t>& bytes) {
  int e = path == "-" ? os::WriteWhole(*files.StandardOutput(), bytes)
                      : os::WriteWholeFile(files, path, bytes);
  return e == 0 ? "" : Failure(path, e, true);
}

}  // namespace os
