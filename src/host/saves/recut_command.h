#pragma once

// The command line that cuts a clip saved from the window again, from the
// same picture and rectangle: `talvex-clip cut PIC -g WxH+X+Y -o NAME`.

#include <string>
#include <string_view>

namespace host {

// A clip saved in this run: the picture it was cut from and the clip's
// file (host paths), and the rectangle on the screen.
struct SavedCut {
  std::string picture, clip;
  int x = 0, y = 0, width = 0, height = 0;
};

// Returns `word` as the shell reads it back: as it is when it is plain,
// otherwise in single quotes.
std::string ShellQuoted(std::string_view word);

// Returns the command line, without a newline.
std::string RecutCommand(const SavedCut& cut);

}  // namespace host
