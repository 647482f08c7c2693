/*
 * Works out which part of an image is shown and where it goes on the screen, for each sizing. The
 * aspect test and Scaled both use 64-bit products, so extreme sizes cannot overflow int.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pc/video/screen_size.h"

namespace picture_tool {

namespace {

constexpr int kW = pc::kScreenWidth, kH = pc::kScreenHeight;

// Returns `n` * `num` / `den`, rounded, at least 1.
int Scaled(int n, int num, int den) {
  // Adding den / 2 rounds half up: Scaled(46, 640, 70) = (29440 + 35) / 70 = 421. The minimum of 1
  // keeps a 1x100000 image one pixel wide.
  return std::max<int>(1, static_cast<int>((int64_t{n} * num + den / 2) / den));
}

}  // namespace

Placement Place(int width, int height, Sizing sizing) {
  const Area whole{0, 0, width, height};
  const Area screen{0, 0, kW, kH};
  // Whether the image is wider than the screen's 4:3.
  const bool wider = int64_t{width} * kH > int64_t{height} * kW;
  switch (sizing) {
    case Sizing::kNoScale: {
      const Area shown{0, 0, std::min(width, kW), std::min(height, kH)};
      return {shown, shown};
    }
    case Sizing::kStretch:
      return {whole, screen};
    case Sizing::kFill: {
      Area source = whole;
      if (wider) {
        // For 800x400, the shown width is 400 * 640 / 480 = 533, starting at x = (800 - 533) / 2 =
        // 133.
        source.width = std::min(width, Scaled(height, kW, kH));
        source.x = (width - source.width) / 2;
      } else {
        source.height = std::min(height, Scaled(width, kH, kW));
        source.y = (height - source.height) / 2;
      }
      return {source, screen};
    }
    case Sizing::kFit:
      break;
  }
  Area target = screen;
  if (wider)
    target.height = std::min(kH, Scaled(height, kW, width));
  else
    target.width = std::min(kW, Scaled(width, kH, height));
  target.x = (kW - target.width) / 2;
  target.y = (kH - target.height) / 2;
  return {whole, target};
}

}  // namespace picture_tool
