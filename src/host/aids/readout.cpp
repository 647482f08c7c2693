/*
 * Formats the pointer's pixel, its colour index and, while dragging, the selection's size as text
 * lines, and draws them on black in the readout area, scaled by the panel's unit.
 */
#include "host/aids/readout.h"

#include <cstdio>

#include "host/aids/aid_text.h"

namespace host {

namespace {
constexpr int kPad = 2;  // panel pixels above each line
}  // namespace

std::vector<std::string> ReadoutLines(const Readout& r) {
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

void DrawReadout(const std::vector<std::string>& lines, const AidPanel& panel, const Target& t) {
  const AidRect& a = panel.readout;
  if (a.empty()) return;
  const int u = panel.unit;
  FillRect(t, a.x, a.y, a.x + a.w, a.y + a.h, kAidBackColour);
  int y = a.y + kPad * u;
  for (const std::string& line : lines) {
    // A line that would cross the area's bottom edge ends the drawing, so text never spills below
    // it.
    if (y + kAidGlyph * u > a.y + a.h) break;
    DrawAidText(line, a.x + kPad * u, y, u, kAidTextColour, t);
    y += (kAidGlyph + kPad) * u;
  }
}

}  // namespace host
