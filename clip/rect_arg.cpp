/*
 * ParseRect takes the WxH+X+Y form whenever the text holds an 'x', and otherwise the four
 * comma-separated numbers. Both walk one position through the text with Number and refuse unless
 * it ends exactly at the text's end. The result always has inclusive, sorted corners, which
 * OnScreen checks against the screen size.
 */
#include "rect_arg.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "pc/video/screen_size.h"

namespace clip {

namespace {

// Reads an optionally signed decimal number of at most 6 digits at text[*pos].
bool Number(const std::string& text, size_t* pos, long* value) {
  size_t i = *pos;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t start = i;
  long v = 0;
  // A seventh digit stops the loop and is then refused below, so "1234567" fails instead of
  // splitting.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 6)
    v = v * 10 + (text[i++] - '0');
  // i == start also refuses a bare sign or no digit at all.
  if (i == start || (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))))
    return false;
  *value = negative ? -v : v;
  *pos = i;
  return true;
}

}  // namespace

std::optional<Rect> ParseRect(const std::string& text) {
  size_t pos = 0;
  long a, b, c, d;
  if (text.find('x') != std::string::npos) {
    // WxH+X+Y: the offsets carry their own sign.
    if (!Number(text, &pos, &a) || a <= 0 || text[0] == '+' || text[0] == '-') return {};
    if (pos >= text.size() || text[pos++] != 'x') return {};
    size_t h = pos;
    if (!Number(text, &pos, &b) || b <= 0 || text[h] == '+' || text[h] == '-') return {};
    // The offset's sign is read by Number itself, so it must be present here.
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return {};
    if (!Number(text, &pos, &c)) return {};
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return {};
    if (!Number(text, &pos, &d) || pos != text.size()) return {};
    // Inclusive: 10x20+5+6 gives x2 = 5 + 10 - 1 = 14, y2 = 25.
    return Rect{c, d, c + a - 1, d + b - 1};
  }
  long v[4];
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && (pos >= text.size() || text[pos++] != ',')) return {};
    if (!Number(text, &pos, &v[i])) return {};
  }
  if (pos != text.size()) return {};
  // "14,6,5,25" sorts to {5, 6, 14, 25}.
  return Rect{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]),
              std::max(v[1], v[3])};
}

bool OnScreen(const Rect& r) {
  // Corners are inclusive, so x2 must stay below the width.
  return r.x1 >= 0 && r.y1 >= 0 && r.x2 < pc::kScreenWidth && r.y2 < pc::kScreenHeight;
}

}  // namespace clip
