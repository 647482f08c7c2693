#include "resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace picture_tool {

namespace {

constexpr double kLobes = 3;

double Lanczos(double x) {
  x = std::abs(x);
  if (x < 1e-9) return 1;
  if (x >= kLobes) return 0;
  const double px = std::numbers::pi * x;
  return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The source pixels one output pixel takes, and their weights (summing to 1).
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

// Returns the taps of each of `to` output pixels resampled from `from`.
std::vector<Taps> TapsFor(int from, int to) {
  const double scale = static_cast<double>(from) / to;
  const double widen = std::max(scale, 1.0), support = kLobes * widen;
  std::vector<Taps> taps(to);
  for (int i = 0; i < to; ++i) {
    const double centre = (i + 0.5) * scale;
    const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int last = std::min(from - 1, static_cast<int>(std::ceil(centre + support)));
    double sum = 0;
    std::vector<double> w;
    for (int j = first; j <= last; ++j) sum += w.emplace_back(Lanczos((j + 0.5 - centre) / widen));
    taps[i].first = first;
    for (double v : w) taps[i].weights.push_back(static_cast<float>(sum != 0 ? v / sum : 0));
  }
  return taps;
}

// Resamples along one axis: `count` lines of `length` source pixels each,
// pixel k of line n at in[(n * line + k * step) * 4].
void Pass(const float* in, int count, int line, int step, const std::vector<Taps>& taps, float* out,
          int out_line, int out_step) {
  for (int n = 0; n < count; ++n) {
    for (size_t i = 0; i < taps.size(); ++i) {
      float acc[4] = {0, 0, 0, 0};
      const Taps& t = taps[i];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* p = in + (static_cast<size_t>(n) * line + (t.first + k) * step) * 4;
        for (int c = 0; c < 4; ++c) acc[c] += p[c] * t.weights[k];
      }
      float* q = out + (static_cast<size_t>(n) * out_line + i * out_step) * 4;
      std::copy(acc, acc + 4, q);
    }
  }
}

}  // namespace

FloatImage Resized(const FloatImage& image, int width, int height) {
  // Across first, into `width` columns of the source's rows, then down.
  FloatImage across{width, image.height,
                    std::vector<float>(static_cast<size_t>(width) * image.height * 4)};
  Pass(image.rgba.data(), image.height, image.width, 1, TapsFor(image.width, width),
       across.rgba.data(), width, 1);
  FloatImage out{width, height, std::vector<float>(static_cast<size_t>(width) * height * 4)};
  Pass(across.rgba.data(), width, 1, width, TapsFor(image.height, height), out.rgba.data(), 1,
       width);
  return out;
}

}  // namespace picture_tool
