#pragma once

#include <string>
#include <vector>

#include "host/aids/magnifier.h"

namespace host {

// What the readout under the magnifier tells: the pointer's screen pixel, its
// colour index and, while the program is dragging, the selection's size.
struct Readout {
  int x = 0, y = 0;
  int colour = 0;
  bool dragging = false;
  int width = 0, height = 0;
};

// Returns the readout's lines: "x,y  colour c", then "w x h" while dragging.
std::vector<std::string> ReadoutLines(const Readout& r);

// Draws the lines on black into the panel's readout area.
void DrawReadout(const std::vector<std::string>& lines, const AidPanel& panel, const Target& t);

// The readout's text colour.
constexpr uint32_t kAidTextColour = 0xFFFFFF;

}  // namespace host
