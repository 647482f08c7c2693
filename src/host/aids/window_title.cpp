/*
 * Builds the window's title text from a TitleState, and the saved-clip notice, passing every name
 * through DisplayUtf8 so only well-formed UTF-8 reaches the window system.
 */
#include "host/aids/window_title.h"

#include "pc/files/cp437.h"

namespace host {

std::string DisplayUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t c = 0;
    size_t n = pc::DecodeUtf8(bytes, &c);
    // A zero length from pc::DecodeUtf8 marks the byte at the front as malformed: it becomes one
    // U+FFFD and only that byte is skipped, so the next byte is tried as a fresh start.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      n = 1;
    } else {
      out.append(bytes.substr(0, n));
    }
    bytes.remove_prefix(n);
  }
  return out;
}

std::string WindowTitle(const TitleState& s) {
  std::string t = "Talvex";
  if (!s.name.empty()) t += " - " + DisplayUtf8(s.name);
  if (s.pointer) t += " - " + std::to_string(s.x) + "," + std::to_string(s.y);
  if (s.pointer && s.dragging)
    t += " - " + std::to_string(s.width) + " x " + std::to_string(s.height);
  if (!s.saved_notice.empty()) t += " - " + std::string(s.saved_notice);
  return t;
}

std::string SavedNotice(std::string_view name, int width, int height, uint64_t bytes,
                        bool replaced) {
  return std::string(replaced ? "replaced " : "saved ") + DisplayUtf8(name) + ", " +
         std::to_string(width) + "\u00D7" + std::to_string(height) + ", " + std::to_string(bytes) +
         (bytes == 1 ? " byte" : " bytes");
}

}  // namespace host
