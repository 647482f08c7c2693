/*
 * Collects the recut command of each clip saved in the run. Each command is appended at once to an
 * optional record file, and Summary lists them all at the end.
 */
#include "host/saves/saved_clips.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/terminal/write_all.h"

namespace host {

SavedClips::~SavedClips() {
  if (record_ >= 0) ::close(record_);
}

std::string SavedClips::RecordTo(const std::string& path) {
  // O_APPEND puts each write at the end of the file; O_CLOEXEC keeps the descriptor out of child
  // programs.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return path + ": " + std::strerror(errno);
  // The old record file is closed only after the new one opened, so a failed open keeps the
  // previous record.
  if (record_ >= 0) ::close(record_);
  record_ = fd;
  return "";
}

void SavedClips::Saved(const SavedCut& cut) {
  // The command is kept even without a record file, for Summary.
  commands_.push_back(RecutCommand(cut));
  // One write a line: a line appended whole, even with another run appending too.
  if (record_ >= 0) WriteAll(record_, commands_.back() + "\n");
}

std::string SavedClips::Summary() const {
  if (commands_.empty()) return "";
  // One clip gets a singular heading ("it"); more get a count and "them".
  std::string text = commands_.size() == 1 ? "talvex: 1 clip saved; to cut it again:\n"
                                           : "talvex: " + std::to_string(commands_.size()) +
                                                 " clips saved; to cut them again:\n";
  for (const std::string& c : commands_) text += "  " + c + "\n";
  return text;
}

}  // namespace host
