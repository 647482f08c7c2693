// Draws the sample picture, a valley at dusk in 16 colours, and writes it as
// a 640x480 16-colour PCX file (default data/sample.pcx).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "os/real_file_system.h"
#include "os/whole_file.h"
#include "pc/video/screen_size.h"
#include "pcx_layout/pcx_encoder.h"

namespace {

// Colour indices. The dialogs draw in indices 0, 1, 4, 7, 8, 10 and 15, so
// those hold colours close to black, blue, red, light grey, a dark shade,
// light green and white.
constexpr int kW = pc::kScreenWidth, kH = pc::kScreenHeight;

constexpr uint8_t kNight = 0;
constexpr uint8_t kSkyBlue = 1;
constexpr uint8_t kSkyLight = 2;
constexpr uint8_t kGlow = 3;
constexpr uint8_t kSun = 14;
constexpr uint8_t kFarHills = 5;
constexpr uint8_t kNearHills = 6;
constexpr uint8_t kSnow = 7;
constexpr uint8_t kPine = 8;
constexpr uint8_t kGrass = 9;
constexpr uint8_t kMeadow = 10;
constexpr uint8_t kDeepWater = 11;
constexpr uint8_t kWater = 12;
constexpr uint8_t kBark = 13;
constexpr uint8_t kPoppy = 4;
constexpr uint8_t kWhite = 15;

// Red, green and blue of each colour index, 8 bits each.
// clang-format off
const std::array<uint8_t, 48> kPalette = {
    20, 28, 78,
    58, 92, 168,
    140, 178, 228,
    248, 196, 136,
    204, 52, 48,
    96, 92, 140,
    58, 66, 92,
    232, 238, 250,
    22, 70, 34,
    52, 120, 42,
    124, 180, 64,
    22, 58, 108,
    72, 128, 180,
    92, 60, 30,
    255, 240, 168,
    255, 255, 255,
};
// clang-format on

// 4x4 ordered dither threshold, 0..15.
const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// One palette index per byte, row by row, all starting as kNight; Set silently drops points off
// the canvas, so shapes may run over the edges, while Get does no such check and is only called
// inside.
struct Canvas {
  std::vector<uint8_t> px = std::vector<uint8_t>(kW * kH, kNight);
  void Set(int x, int y, uint8_t c) {
    if (x >= 0 && x < kW && y >= 0 && y < kH) px[y * kW + x] = c;
  }
  uint8_t Get(int x, int y) const { return px[y * kW + x]; }
};

// Picks `a` or `b` for a blend weight t in 0..1 of `b`, dithered.
uint8_t Dither(int x, int y, double t, uint8_t a, uint8_t b) {
  // Ordered dither: b wins where t·16 beats the cell's threshold plus 0.5, so t ≤ 0 gives all a, t
  // ≥ 1 all b, and t = 0.5 gives b on the 8 cells with thresholds 0..7.
  return t * 16.0 > kBayer[y & 3][x & 3] + 0.5 ? b : a;
}

// Shared state of a linear congruential generator: Sky and Meadow draw from one sequence, so
// adding, removing or reordering Random calls moves every star and poppy after them.
uint32_t seed = 12345;
int Random(int n) {
  seed = seed * 1103515245u + 12345u;
  // Yields 0..n-1 from the seed's upper bits; n must be positive.
  return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
}

// Three dithered bands over rows 0..299, then glow below. At y = 150, f = 1.5 gives i = 1 and an
// even blend of kSkyBlue and kSkyLight; the cap at 2.999 keeps i at 2 and bands[i + 1] in range.
void Sky(Canvas& c) {
  const uint8_t bands[] = {kNight, kSkyBlue, kSkyLight, kGlow};
  for (int y = 0; y < 340; ++y) {
    double f = std::min(y / 300.0 * 3.0, 2.999);
    int i = std::min(2, static_cast<int>(f));
    for (int x = 0; x < kW; ++x) c.Set(x, y, Dither(x, y, f - i, bands[i], bands[i + 1]));
  }
  for (int k = 0; k < 60; ++k) c.Set(Random(kW), Random(90), kWhite);  // stars
}

// Solid disc of radius 34, then a halo out to 80 whose weight falls from 0.7 at d = 34 to 0 at d =
// 80; kNight pixels are left dark. It runs before the clouds and hills so that they cover it.
void Sun(Canvas& c) {
  const int cx = 470, cy = 220;
  for (int y = cy - 90; y <= cy + 90; ++y)
    for (int x = cx - 90; x <= cx + 90; ++x) {
      double d = std::hypot(x - cx, y - cy);
      if (d < 34)
        c.Set(x, y, kSun);
      else if (d < 80 && c.Get(x, y) != kNight)
        c.Set(x, y, Dither(x, y, (80 - d) / 46.0 * 0.7, c.Get(x, y), kSun));
    }
}

void Cloud(Canvas& c, int cx, int cy, int rx, int ry) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
      double d = dx * dx + dy * dy;
      // The 1.4 factor makes the core solid white (d below about 0.29) and fades to kSkyLight at
      // the rim.
      if (d < 1.0) c.Set(x, y, Dither(x, y, (1.0 - d) * 1.4, kSkyLight, kWhite));
    }
}

// Returns the ridge's top row at column x: base minus three sines of rising frequency, so a larger
// value is lower on screen.
double Ridge(int x, double base, double a, double b, double phase) {
  return base - a * std::sin(x * 0.011 + phase) - b * std::sin(x * 0.037 + phase * 2) -
         0.5 * b * std::sin(x * 0.093 + phase * 3);
}

void Hills(Canvas& c) {
  for (int x = 0; x < kW; ++x) {
    int far_top = static_cast<int>(Ridge(x, 250, 60, 22, 0.4));
    // The first 14 rows get snow only where the far ridge rises above row 215.
    for (int y = far_top; y < 330; ++y)
      c.Set(x, y,
            y < far_top + 14 && far_top < 215 ? Dither(x, y, 0.8, kFarHills, kSnow) : kFarHills);
    int near_top = static_cast<int>(Ridge(x, 300, 28, 14, 2.1));
    for (int y = near_top; y < 340; ++y)
      c.Set(x, y, Dither(x, y, (y - near_top) / 60.0, kNearHills, kPine));
  }
}

void Meadow(Canvas& c) {
  // Starts at row 330 and overwrites the far hills' lower rows; the sine term makes the
  // grass-to-meadow edge wavy.
  for (int y = 330; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double t = (y - 330) / 150.0 + 0.15 * std::sin(x * 0.05 + y * 0.02);
      c.Set(x, y, Dither(x, y, t, kGrass, kMeadow));
    }
  for (int k = 0; k < 500; ++k) {
    int x = Random(kW), y = 380 + Random(100);
    c.Set(x, y, kPoppy);
    // The pixel above each poppy becomes grass, a one-pixel stem.
    c.Set(x, y - 1, kGrass);
  }
}

void Lake(Canvas& c) {
  const int cx = 190, cy = 400, rx = 170, ry = 42;
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
      if (dx * dx + dy * dy >= 1.0) continue;
      // Ripples fall on 3 rows of every 12 (y / 3 % 4 == 0), broken into dashes by the second
      // test.
      bool ripple = ((y / 3) % 4 == 0) && ((x + y * 7) / 11) % 3 != 0;
      c.Set(x, y, ripple ? kWater : Dither(x, y, (y - cy + ry) / (2.0 * ry), kWater, kDeepWater));
      if (std::abs(x - 470) < 12 && ripple) c.Set(x, y, kSun);  // the sun's reflection
    }
}

void Pine(Canvas& c, int x0, int base, int h) {
  for (int y = base - h; y < base; ++y) {
    // Half-width grows with the row below the tip: for h = 70 and row 20, 20·70/5/70 = 4, plus 1,
    // plus 20/4 = 5, gives 10.
    int half = (y - (base - h)) * h / 5 / h + 1 + (y - (base - h)) / 4;
    for (int x = x0 - half; x <= x0 + half; ++x)
      c.Set(x, y, (x - x0 + half) < half / 2 ? Dither(x, y, 0.3, kPine, kNearHills) : kPine);
  }
  // Trunk: 5 pixels wide, h/6 rows below the base.
  for (int y = base; y < base + h / 6; ++y)
    for (int x = x0 - 2; x <= x0 + 2; ++x) c.Set(x, y, kBark);
}

// Drawn last so that no layer covers the white one-pixel border.
void Frame(Canvas& c) {
  for (int x = 0; x < kW; ++x) {
    c.Set(x, 0, kWhite);
    c.Set(x, kH - 1, kWhite);
  }
  for (int y = 0; y < kH; ++y) {
    c.Set(0, y, kWhite);
    c.Set(kW - 1, y, kWhite);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "data/sample.pcx";
  Canvas c;
  // The order matters: each layer overwrites the ones before, the sun reads the sky it blends
  // into, and the Random calls run in this order.
  Sky(c);
  Sun(c);
  Cloud(c, 150, 90, 90, 22);
  Cloud(c, 330, 140, 70, 16);
  Cloud(c, 560, 70, 60, 14);
  Hills(c);
  Meadow(c);
  Lake(c);
  // Each row is {x, base row, height}.
  const int pines[][3] = {{420, 360, 70}, {455, 372, 90}, {500, 356, 60}, {560, 380, 110},
                          {610, 366, 80}, {30, 345, 50},  {70, 352, 64}};
  for (const auto& p : pines) Pine(c, p[0], p[1], p[2]);
  Frame(c);
  std::vector<uint8_t> file = pcx_layout::EncodePlanar(c.px, kW, kH, kPalette);
  os::RealFileSystem files;
  // A nonzero result is an error number passed to strerror.
  if (int e = os::WriteWholeFile(files, out, file)) {
    std::fprintf(stderr, "make_sample_pcx: can't write %s: %s\n", out.c_str(), std::strerror(e));
    return 1;
  }
  std::printf("%s: %zu bytes\n", out.c_str(), file.size());
  return 0;
}
