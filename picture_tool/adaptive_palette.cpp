/*
 * Every pixel that is not transparent becomes a sample in both OKLab and linear light. Median cut
 * splits the samples into at most 16 boxes by OKLab spread. Each box is averaged in linear light
 * to a 6-bit DAC value, and the list is padded to 16 by repeating the last colour. The colours are
 * then sorted by OKLab lightness, expanded to 8-bit header bytes, and turned into a Palette by
 * PaletteFromHeader.
 */
#include "adaptive_palette.h"

#include <algorithm>
#include <cmath>

#include "pc/video/standard_palette.h"

namespace picture_tool {

namespace {

// Both forms are kept, so splitting in OKLab and averaging in linear light need no conversion
// back.
struct Sample {
  OkLab lab;
  Linear linear;
};

using Box = std::vector<Sample>;

float Component(const OkLab& c, int axis) { return axis == 0 ? c.l : axis == 1 ? c.a : c.b; }

// Returns the axis along which `box` spreads most, and that spread in *range.
int WidestAxis(const Box& box, float* range) {
  // Starting below zero lets a box with no spread still report axis 0 and range 0.
  int best = 0;
  *range = -1;
  for (int axis = 0; axis < 3; ++axis) {
    float lo = 1e9f, hi = -1e9f;
    for (const Sample& s : box) {
      lo = std::min(lo, Component(s.lab, axis));
      hi = std::max(hi, Component(s.lab, axis));
    }
    if (hi - lo > *range) *range = hi - lo, best = axis;
  }
  return best;
}

// Splits the box that spreads most in two at its median, until there are
// `count` boxes or none can be split.
std::vector<Box> MedianCut(Box all, size_t count) {
  std::vector<Box> boxes{std::move(all)};
  while (boxes.size() < count) {
    size_t widest = 0;
    float widest_range = 0, range;
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].size() > 1 && (WidestAxis(boxes[i], &range), range > widest_range))
        widest = i, widest_range = range;
    // Nothing left to split; fewer than 16 boxes come back.
    if (widest_range <= 0) break;
    Box& box = boxes[widest];
    const int axis = WidestAxis(box, &range);
    // A box of 5 keeps 2 samples and the new upper box gets 3.
    const auto middle = box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2);
    std::nth_element(box.begin(), middle, box.end(), [axis](const Sample& x, const Sample& y) {
      return Component(x.lab, axis) < Component(y.lab, axis);
    });
    Box upper(middle, box.end());
    box.erase(middle, box.end());
    boxes.push_back(std::move(upper));
  }
  return boxes;
}

// Returns the mean of `box` in linear light as the DAC takes it: 6 bits a component.
std::array<uint8_t, 3> SixBitMean(const Box& box) {
  double sum[3] = {0, 0, 0};
  for (const Sample& s : box) sum[0] += s.linear.r, sum[1] += s.linear.g, sum[2] += s.linear.b;
  std::array<uint8_t, 3> out{};
  for (int k = 0; k < 3; ++k) {
    // Only the single empty box from a fully transparent screen takes this path, giving black.
    const float mean = box.empty() ? 0.f : static_cast<float>(sum[k] / box.size());
    // For example, a linear mean of 1.0 encodes to 1.0 and then to 63.
    out[k] = static_cast<uint8_t>(std::lround(LinearToSrgb(std::clamp(mean, 0.f, 1.f)) * 63));
  }
  return out;
}

}  // namespace

Palette AdaptivePalette(const ScreenImage& screen) {
  Box all;
  for (size_t i = 0; i < screen.colours.size(); ++i)
    if (!screen.transparent[i]) all.push_back({ToOkLab(screen.colours[i]), screen.colours[i]});
  std::vector<std::array<uint8_t, 3>> colours;
  for (const Box& box : MedianCut(std::move(all), 16)) colours.push_back(SixBitMean(box));
  // MedianCut returns at least one box, so back() always exists.
  colours.resize(16, colours.back());
  auto lightness = [](const std::array<uint8_t, 3>& c) {
    // Lightness is judged on the 6-bit value as the screen shows it after expansion.
    auto lin = [](uint8_t v) { return SrgbToLinear(pc::Expand6(v) / 255.f); };
    return ToOkLab({lin(c[0]), lin(c[1]), lin(c[2])}).l;
  };
  // A stable sort keeps the padded duplicates in order and puts the darkest at colour 0.
  std::stable_sort(colours.begin(), colours.end(),
                   [&](const auto& x, const auto& y) { return lightness(x) < lightness(y); });
  std::array<uint8_t, 48> header{};
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k < 3; ++k) header[3 * i + k] = pc::Expand6(colours[i][k]);
  return PaletteFromHeader(header);
}

}  // namespace picture_tool
