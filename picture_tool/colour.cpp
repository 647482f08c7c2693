#include "colour.h"

#include <cmath>

namespace picture_tool {

namespace {

// Returns the cube root of `x` by IEEE arithmetic alone, the same on every
// platform: the C libraries' cbrtf differ in the last place (glibc's from
// Emscripten's), and the page's WebAssembly converts to talvex-picture's bytes.
float CubeRoot(float x) {
  if (x == 0 || !std::isfinite(x)) return x;
  int e;
  const double m = std::frexp(std::fabs(static_cast<double>(x)), &e);  // |x| = m * 2^e exactly
  const int k = e >= 0 ? e / 3 : -((2 - e) / 3);
  const double a = std::ldexp(m, e - 3 * k);  // in [0.5, 4): its root within 1.6 of 1
  double y = 1;
  for (int i = 0; i < 6; ++i) y = (2 * y + a / (y * y)) / 3;  // Newton's steps
  const double root = std::ldexp(y, k);
  return static_cast<float>(x < 0 ? -root : root);
}

}  // namespace

float SrgbToLinear(float v) {
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float v) {
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

OkLab ToOkLab(const Linear& c) {
  const float l = CubeRoot(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
  const float m = CubeRoot(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
  const float s = CubeRoot(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

}  // namespace picture_tool
