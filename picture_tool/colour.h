#pragma once

// Colours as light adds up (linear sRGB) and as eyes compare them (OKLab).

namespace picture_tool {

struct Linear {
  float r = 0, g = 0, b = 0;
};

struct OkLab {
  float l = 0, a = 0, b = 0;
};

// Returns the linear value of an sRGB-encoded component (0..1).
float SrgbToLinear(float v);

// Returns the sRGB-encoded value of a linear component (0..1).
float LinearToSrgb(float v);

// Returns the OKLab colour of a linear sRGB colour.
OkLab ToOkLab(const Linear& c);

// Returns the squared distance of two OKLab colours.
inline float Distance2(const OkLab& x, const OkLab& y) {
  const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
  return dl * dl + da * da + db * db;
}

}  // namespace picture_tool
