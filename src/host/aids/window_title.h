#pragma once

#include <cstdint>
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
  std::string_view saved_notice;  // for a moment after a clip is saved, after the rest
};

// Returns `bytes` as well-formed UTF-8: each byte that is not part of a
// well-formed character becomes U+FFFD (window systems refuse or mangle the rest).
std::string DisplayUtf8(std::string_view bytes);

// Returns the window title for `s`: "Talvex", " - name", " - x,y", " - w x h", " - saved notice".
std::string WindowTitle(const TitleState& s);

// Returns the saved notice for a clip saved under `name` (host bytes): "saved NAME,
// W×H, N bytes", or "replaced NAME, …" when a file of that name was there.
std::string SavedNotice(std::string_view name, int width, int height, uint64_t bytes,
                        bool replaced);

}  // namespace host
