#include "dither.h"

#include <algorithm>
#include <cmath>

#include "pc/video/screen_size.h"

namespace picture_tool {

namespace {

constexpr int kWidth = pc::kScreenWidth, kHeight = pc::kScreenHeight;
// A pixel this close to a palette colour (OKLab distance) is that colour: the
// rounding of a 6-bit DAC or of an 8-bit file, not a shade to be dithered.
constexpr float kSameColour = 0.015f;

class Nearest {
 public:
  explicit Nearest(const std::array<Linear, 16>& palette) {
    for (int i = 0; i < 16; ++i) lab_[i] = ToOkLab(palette[i]);
  }
  // Returns the index of the palette colour nearest to `lab`, and its distance² in *d2.
  int operator()(const OkLab& lab, float* d2) const {
    int best = 0;
    float best_d = Distance2(lab, lab_[0]);
    for (int i = 1; i < 16; ++i) {
      const float d = Distance2(lab, lab_[i]);
      if (d < best_d) best_d = d, best = i;
    }
    *d2 = best_d;
    return best;
  }

 private:
  std::array<OkLab, 16> lab_;
};

// Diffusion chooses with the lightness shifted by up to half this much, by a
// noise that is even at every scale: without it, flat and dark areas settle
// into lattices whose seams and "worms" the eye picks out.
constexpr float kNoise = 0.2f;

// Returns interleaved gradient noise at (x, y), 0..1: a fixed, even scatter.
float Ign(int x, int y) {
  const float f = 0.06711056f * x + 0.00583715f * y;
  const float g = 52.9829189f * (f - std::floor(f));
  return g - std::floor(g);
}

Linear Bounded(Linear c) {
  return {std::clamp(c.r, -1.f, 2.f), std::clamp(c.g, -1.f, 2.f), std::clamp(c.b, -1.f, 2.f)};
}

Linear Clamped(Linear c) {
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f)};
}

std::vector<uint8_t> NearestColours(const ScreenImage& screen, const Nearest& nearest) {
  std::vector<uint8_t> out(pc::kScreenPixels, 0);
  float d2;
  for (int i = 0; i < pc::kScreenPixels; ++i)
    if (!screen.transparent[i])
      out[i] = static_cast<uint8_t>(nearest(ToOkLab(screen.colours[i]), &d2));
  return out;
}

// Bayer's 8x8 threshold matrix. Each component is set between the two of
// the standard colours' four levels (00h, 55h, AAh, FFh) around it, in
// linear light so that the pattern keeps the light; the nearest colour of
// the palette to that is taken.
std::vector<uint8_t> OrderedColours(const ScreenImage& screen, const Nearest& nearest) {
  static constexpr uint8_t kBayer[8][8] = {
      {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
      {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
      {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
      {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
  const float levels[4] = {0.f, SrgbToLinear(0x55 / 255.f), SrgbToLinear(0xAA / 255.f), 1.f};
  std::vector<uint8_t> out(pc::kScreenPixels, 0);
  float d2;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int i = y * kWidth + x;
      if (screen.transparent[i]) continue;
      const Linear& c = screen.colours[i];
      const int same = nearest(ToOkLab(c), &d2);
      if (d2 < kSameColour * kSameColour) {
        out[i] = static_cast<uint8_t>(same);
        continue;
      }
      const float threshold = (kBayer[y & 7][x & 7] + 0.5f) / 64.f;
      auto level = [&](float v) {
        int k = 0;
        while (k < 2 && v > levels[k + 1]) ++k;
        return (v - levels[k]) / (levels[k + 1] - levels[k]) > threshold ? levels[k + 1]
                                                                         : levels[k];
      };
      out[i] = static_cast<uint8_t>(nearest(ToOkLab({level(c.r), level(c.g), level(c.b)}), &d2));
    }
  }
  return out;
}

// Floyd and Steinberg's diffusion, serpentine, the error kept in linear light.
std::vector<uint8_t> DiffusedColours(const ScreenImage& screen,
                                     const std::array<Linear, 16>& palette,
                                     const Nearest& nearest) {
  std::vector<uint8_t> out(pc::kScreenPixels, 0);
  // Errors for this row and the next, with a pixel of margin on each side.
  std::vector<Linear> here(kWidth + 2), below(kWidth + 2);
  float d2;
  for (int y = 0; y < kHeight; ++y) {
    const bool left_to_right = (y & 1) == 0;
    const int step = left_to_right ? 1 : -1;
    for (int n = 0; n < kWidth; ++n) {
      const int x = left_to_right ? n : kWidth - 1 - n;
      const int i = y * kWidth + x;
      if (screen.transparent[i]) continue;  // the error it would take is dropped
      const Linear& source = screen.colours[i];
      int index = nearest(ToOkLab(source), &d2);
      if (d2 >= kSameColour * kSameColour) {
        const Linear& e = here[x + 1];
        // The error is kept whole (a dark shade's dots owe light below 0), and
        // only bounded where no colour of the palette could ever pay it back.
        const Linear wanted = Bounded({source.r + e.r, source.g + e.g, source.b + e.b});
        OkLab lab = ToOkLab(Clamped(wanted));  // the error itself stays without the noise
        lab.l += kNoise * (Ign(x, y) - 0.5f);
        index = nearest(lab, &d2);
        const Linear& got = palette[index];
        const Linear err{wanted.r - got.r, wanted.g - got.g, wanted.b - got.b};
        auto spread = [&](Linear& to, float w) {
          to.r += err.r * w;
          to.g += err.g * w;
          to.b += err.b * w;
        };
        spread(here[x + 1 + step], 7 / 16.f);
        spread(below[x + 1 - step], 3 / 16.f);
        spread(below[x + 1], 5 / 16.f);
        spread(below[x + 1 + step], 1 / 16.f);
      }
      out[i] = static_cast<uint8_t>(index);
    }
    here.swap(below);
    std::fill(below.begin(), below.end(), Linear{});
  }
  return out;
}

}  // namespace

std::vector<uint8_t> ChooseColours(const ScreenImage& screen, const std::array<Linear, 16>& palette,
                                   Dither dither) {
  const Nearest nearest(palette);
  switch (dither) {
    case Dither::kNone:
      return NearestColours(screen, nearest);
    case Dither::kOrdered:
      return OrderedColours(screen, nearest);
    case Dither::kDiffusion:
      break;
  }
  return DiffusedColours(screen, palette, nearest);
}

}  // namespace picture_tool
