#pragma once

// The clips saved in a run, as the machine's file layer tells of them: each
// one's command that cuts it again appended to a record file as it is saved
// (`talvex --record FILE`), and all of them listed after the run.

#include <string>
#include <vector>

#include "host/saves/recut_command.h"

namespace host {

class SavedClips {
 public:
  SavedClips() = default;
  ~SavedClips();
  SavedClips(const SavedClips&) = delete;
  SavedClips& operator=(const SavedClips&) = delete;

  // Opens `path` to append each save's command to (created when missing).
  // Returns "" or what went wrong ("PATH: reason").
  std::string RecordTo(const std::string& path);
  // Notes a clip saved; its command goes to the record file at once.
  void Saved(const SavedCut& cut);
  // Returns the list for the end of the run: a heading and one command a
  // line; empty when nothing was saved.
  std::string Summary() const;

 private:
  int record_ = -1;
  std::vector<std::string> commands_;
};

}  // namespace host
