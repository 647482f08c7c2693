#pragma once

// The note on the picture Talvex shows: when the file the program opens
// first is not the one layout its reader shows as it is, one line names what
// the file is and the way out. The program itself is not touched.

#include <functional>
#include <string>
#include <string_view>

#include "pc/files/file_system.h"

namespace pcx_layout {

class PictureNote {
 public:
  // `out` takes the line (for standard error), prefixed "`program`: ".
  PictureNote(std::function<void(std::string_view)> out, std::string program)
      : out_(std::move(out)), program_(std::move(program)) {}

  // The program opened `path` on `files`: the first time, reads its header
  // and tells the line when there is one.
  void Opened(pc::FileSystem& files, const std::string& path);

  // Tells the line again (after a run whose end cleared the terminal).
  void Repeat();

  // Returns the line told, without the prefix; empty for a picture shown as it is.
  const std::string& line() const { return line_; }

 private:
  std::function<void(std::string_view)> out_;
  std::string program_;
  bool seen_ = false;
  std::string line_;
};

}  // namespace pcx_layout
