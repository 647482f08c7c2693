#include "host/aids/readout.h"

#include <cstdio>

#include "host/aids/aid_text.h"

namespace host {

namespace {
constexpr int kPad = 2;  // panel pixels above each line
}  // namespace

std::vector<std::string> DeskReadoutLines(const DeskReadout& r) {
  char buf[64];
  std::vector<std::string> lines;
  std::snprintf(buf, sizeof buf, "%d,%d  colour %d", r.x, r.y, r.colour);
  lines.emplace_back(buf);
  if (r.dragging) {
    std::snprintf(buf, sizeof buf, "%d x %d", r.width, r.height);
    lines.emplace_back(buf);
  }
  return lines;
}

void DrawDeskReadout(const std::vector<std::string>& lines, const DeskPanel& panel,
                     const Target& t) {
  const DeskRect& a = panel.readout;
  if (a.empty()) return;
  const int u = panel.unit;
  FillRect(t, a.x, a.y, a.x + a.w, a.y + a.h, kDeskBackColour);
  int y = a.y + kPad * u;
  for (const std::string& line : lines) {
    if (y + kDeskGlyph * u > a.y + a.h) break;
    DrawDeskText(line, a.x + kPad * u, y, u, kDeskTextColour, t);
    y += (kDeskGlyph + kPad) * u;
  }
}

}  // namespace host
