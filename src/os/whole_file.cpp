/*
 * Writes a byte buffer completely through a FileWriter and only then commits it, either on a given
 * writer or on one that Create opens for a path; each result is 0 or an errno.
 */
#include "os/whole_file.h"

#include <cerrno>
#include <memory>

namespace os {

int WriteWhole(FileWriter& file, const std::vector<uint8_t>& bytes, bool durable) {
  size_t at = 0;
  while (at < bytes.size()) {
    size_t done = 0;
    int e = file.Write(bytes.data() + at, bytes.size() - at, &done);
    if (e == EAGAIN || e == EWOULDBLOCK) {
      // A slow reader holds the write; a signal ends the program meanwhile.
      file.WaitWritable(1000);
      continue;
    }
    if (e != 0) return e;
    at += done;
  }
  // This point is reached only once every byte has been accepted; an earlier error returns before
  // Commit.
  return file.Commit(durable);
}

int WriteWholeFile(FileSystem& files, const std::string& path, const std::vector<uint8_t>& bytes,
                   bool durable) {
  std::unique_ptr<FileWriter> file;
  if (int e = files.Create(path, &file)) return e;
  return WriteWhole(*file, bytes, durable);
}

}  // namespace os
