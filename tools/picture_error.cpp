// Prints how far a picture is from its source as an eye sees it from a little
// away: both blurred by a Gaussian of sigma 1 pixel in linear light, then the
// mean OKLab distance, times 100. With --neutral, prints instead the share
// (%) of the source's neutral area that the picture shows in colour: pixels
// whose 3x3 neighbourhood is grey in the source (OKLab chroma under 0.015,
// below what an eye tells from grey; the converter takes under 0.02 as grey,
// with room for a 16-bit source's rounding to the 8 bits measured here) but
// that are not grey in the result.
// Usage: picture_error [--neutral] SOURCE.ppm RESULT.ppm

#include <cmath>
#include <cstdio>
#include <string>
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

// Returns whether pixel `i` of `image` is grey (its OKLab chroma under `limit`).
bool Grey(const testing_support::RgbImage& image, size_t i, float limit) {
  const picture_tool::OkLab c =
      picture_tool::ToOkLab({picture_tool::SrgbToLinear(image.rgb[3 * i] / 255.f),
                             picture_tool::SrgbToLinear(image.rgb[3 * i + 1] / 255.f),
                             picture_tool::SrgbToLinear(image.rgb[3 * i + 2] / 255.f)});
  return c.a * c.a + c.b * c.b < limit * limit;
}

// Prints the share of the source's neutral area shown in colour.
int Neutral(const testing_support::RgbImage& source, const testing_support::RgbImage& result) {
  long neutral = 0, coloured = 0;
  for (int y = 1; y + 1 < source.height; ++y)
    for (int x = 1; x + 1 < source.width; ++x) {
      bool grey = true;
      for (int dy = -1; dy <= 1 && grey; ++dy)
        for (int dx = -1; dx <= 1 && grey; ++dx)
          grey = Grey(source, static_cast<size_t>(y + dy) * source.width + x + dx, 0.015f);
      if (!grey) continue;
      ++neutral;
      coloured += !Grey(result, static_cast<size_t>(y) * source.width + x, 0.001f);
    }
  std::printf("%.3f\n", neutral == 0 ? 0.0 : 100.0 * coloured / neutral);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::RgbImage a, b;
  const bool neutral = argc == 4 && std::string(argv[1]) == "--neutral";
  if (argc != 3 + neutral || !testing_support::ReadPpm(argv[1 + neutral], a) ||
      !testing_support::ReadPpm(argv[2 + neutral], b) || a.width != b.width ||
      a.height != b.height) {
    std::fprintf(stderr,
                 "usage: picture_error [--neutral] SOURCE.ppm RESULT.ppm (P6, the same size)\n");
    return 2;
  }
  if (neutral) return Neutral(a, b);
  const std::vector<Linear> x = Blurred(a), y = Blurred(b);
  double total = 0;
  for (size_t i = 0; i < x.size(); ++i)
    total += std::sqrt(
        picture_tool::Distance2(picture_tool::ToOkLab(x[i]), picture_tool::ToOkLab(y[i])));
  std::printf("%.3f\n", 100 * total / static_cast<double>(x.size()));
  return 0;
}
