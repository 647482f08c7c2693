#pragma once

#include <string>
#include <string_view>

namespace host {

// What the window's title shows: the name, the pointer and, during a drag, the
// selection's size.
struct TitleState {
  std::string_view name;  // the picture's name as given on the command line (bytes)
  bool pointer = false;   // whether the pointer's position is shown
  int x = 0, y = 0;
  bool dragging = false;
  int width = 0, height = 0;
};

// Returns `bytes` as well-formed UTF-8: each byte that is not part of a
// well-formed character becomes U+FFFD (window systems refuse or mangle the rest).
std::string ShownUtf8(std::string_view bytes);

// Returns the window title for `s`: "Talvex", " - name", " - x,y", " - w x h".
std::string WindowTitle(const TitleState& s);

}  // namespace host
