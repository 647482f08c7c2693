// Prints how far a picture is from its source as an eye sees it from a little
// away: both blurred by a Gaussian of sigma 1 pixel in linear light, then the
// mean OKLab distance, times 100. Usage: picture_error SOURCE.ppm RESULT.ppm

#include <cmath>
#include <cstdio>
#include <vector>

#include "colour.h"
#include "support/ppm.h"

namespace {

using picture_tool::Linear;

// Returns `image` in linear light, blurred by a Gaussian of sigma 1 (edges repeated).
std::vector<Linear> Blurred(const testing_support::RgbImage& image) {
  const int w = image.width, h = image.height;
  std::vector<Linear> lin(static_cast<size_t>(w) * h), tmp(lin.size());
  for (size_t i = 0; i < lin.size(); ++i)
    lin[i] = {picture_tool::SrgbToLinear(image.rgb[3 * i] / 255.f),
              picture_tool::SrgbToLinear(image.rgb[3 * i + 1] / 255.f),
              picture_tool::SrgbToLinear(image.rgb[3 * i + 2] / 255.f)};
  constexpr int kRadius = 3;
  float weights[2 * kRadius + 1], sum = 0;
  for (int k = -kRadius; k <= kRadius; ++k) sum += weights[k + kRadius] = std::exp(-0.5f * k * k);
  for (float& wk : weights) wk /= sum;
  auto pass = [&](const std::vector<Linear>& from, std::vector<Linear>& to, int dx, int dy) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Linear acc;
        for (int k = -kRadius; k <= kRadius; ++k) {
          const int sx = std::min(std::max(x + k * dx, 0), w - 1);
          const int sy = std::min(std::max(y + k * dy, 0), h - 1);
          const Linear& c = from[static_cast<size_t>(sy) * w + sx];
          acc.r += c.r * weights[k + kRadius];
          acc.g += c.g * weights[k + kRadius];
          acc.b += c.b * weights[k + kRadius];
        }
        to[static_cast<size_t>(y) * w + x] = acc;
      }
  };
  pass(lin, tmp, 1, 0);
  pass(tmp, lin, 0, 1);
  return lin;
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::RgbImage a, b;
  if (argc != 3 || !testing_support::ReadPpm(argv[1], a) || !testing_support::ReadPpm(argv[2], b) ||
      a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "usage: picture_error SOURCE.ppm RESULT.ppm (P6, the same size)\n");
    return 2;
  }
  const std::vector<Linear> x = Blurred(a), y = Blurred(b);
  double total = 0;
  for (size_t i = 0; i < x.size(); ++i)
    total += std::sqrt(
        picture_tool::Distance2(picture_tool::ToOkLab(x[i]), picture_tool::ToOkLab(y[i])));
  std::printf("%.3f\n", 100 * total / static_cast<double>(x.size()));
  return 0;
}
