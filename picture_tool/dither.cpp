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
// A colour with less chroma than this (OKLab) is a grey: a grey of the source
// is made of the palette's greys only, so that no dot of colour appears in it.
constexpr float kGrey = 0.02f;

bool IsGrey(const OkLab& c) { return c.a * c.a + c.b * c.b < kGrey * kGrey; }

// Returns the grey of the same luminance as `c`.
Linear Grey(const Linear& c) {
  const float y = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return {y, y, y};
}

class Nearest {
 public:
  explicit Nearest(const std::array<Linear, 16>& palette) {
    int greys = 0;
    for (int i = 0; i < 16; ++i) {
      lab_[i] = ToOkLab(palette[i]);
      greys += IsGrey(lab_[i]);
    }
    // A palette of fewer than two greys can't shade a grey with them alone.
    for (int i = 0; i < 16; ++i) grey_[i] = greys < 2 || IsGrey(lab_[i]);
  }
  // Returns the index of the palette colour nearest to `lab` (a grey of the
  // palette when `grey`), and its distance² in *d2.
  int operator()(const OkLab& lab, float* d2, bool grey = false) const {
    int best = -1;
    float best_d = 0;
    for (int i = 0; i < 16; ++i) {
      if (grey && !grey_[i]) continue;
      const float d = Distance2(lab, lab_[i]);
      if (best < 0 || d < best_d) best_d = d, best = i;
    }
    *d2 = best_d;
    return best;
  }
  const OkLab& Lab(int i) const { return lab_[i]; }

 private:
  std::array<OkLab, 16> lab_;
  std::array<bool, 16> grey_{};
};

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
  for (int i = 0; i < pc::kScreenPixels; ++i) {
    if (screen.transparent[i]) continue;
    const OkLab lab = ToOkLab(screen.colours[i]);
    out[i] = static_cast<uint8_t>(nearest(lab, &d2, IsGrey(lab)));
  }
  return out;
}

// Returns the ordered pattern's colour for `c` at threshold `t` (0..1): each
// component set between the two of the standard colours' four levels (00h,
// 55h, AAh, FFh) around it, in linear light so that the pattern keeps the light.
Linear OrderedLevel(const Linear& c, float t) {
  static const float levels[4] = {0.f, SrgbToLinear(0x55 / 255.f), SrgbToLinear(0xAA / 255.f), 1.f};
  auto level = [&](float v) {
    int k = 0;
    while (k < 2 && v > levels[k + 1]) ++k;
    return (v - levels[k]) / (levels[k + 1] - levels[k]) > t ? levels[k + 1] : levels[k];
  };
  // A grey's three components cross their thresholds together and stay grey.
  return {level(c.r), level(c.g), level(c.b)};
}

// Bayer's 8x8 threshold matrix; the nearest colour of the palette to each
// pixel's level is taken.
std::vector<uint8_t> OrderedColours(const ScreenImage& screen, const Nearest& nearest) {
  static constexpr uint8_t kBayer[8][8] = {
      {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
      {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
      {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
      {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
  std::vector<uint8_t> out(pc::kScreenPixels, 0);
  float d2;
  for (int i = 0; i < pc::kScreenPixels; ++i) {
    if (screen.transparent[i]) continue;
    const int x = i % kWidth, y = i / kWidth;
    const OkLab lab = ToOkLab(screen.colours[i]);
    const bool grey = IsGrey(lab);
    const int same = nearest(lab, &d2, grey);
    if (d2 < kSameColour * kSameColour) {
      out[i] = static_cast<uint8_t>(same);
      continue;
    }
    const Linear source = grey ? Grey(screen.colours[i]) : screen.colours[i];
    const Linear level = OrderedLevel(source, (kBayer[y & 7][x & 7] + 0.5f) / 64.f);
    out[i] = static_cast<uint8_t>(nearest(ToOkLab(level), &d2, grey));
  }
  return out;
}

// How far out of 0..1 a component of a run's wanted colour may go.
constexpr float kMaxDebt = 0.5f;

// How diffusion trades error against runs of one colour.
struct Tuning {
  // Diffusion chooses with the lightness shifted by up to half this much, by
  // a noise that is even at every scale: without it, flat and dark areas
  // settle into lattices whose seams and "worms" the eye picks out.
  float noise = 0.2f;
  // The colour of the pixel before is kept while it is no further than this
  // (OKLab) from the wanted colour beyond the nearest: runs for small clips.
  // The error goes on whole, so the runs' light is paid back further on.
  float keep = 0.f;
  // How much more `keep` grows towards black (by 1 + dark * (0.5 - L) / 0.5
  // below lightness 0.5), where sparse dots cost a clip most.
  float dark = 0.f;
};

// Floyd and Steinberg's diffusion, serpentine, the error kept in linear light.
class Diffusion {
 public:
  Diffusion(const std::array<Linear, 16>& palette, const Nearest& nearest, const Tuning& tuning)
      : palette_(palette),
        nearest_(nearest),
        tuning_(tuning),
        here_(kWidth + 2),
        below_(kWidth + 2) {}

  // Returns the colour of pixel (x, y) of `source`, `previous` the colour of
  // the pixel before it in this row (or -1), going `step` (1 or -1).
  int Pixel(int x, int y, int step, const Linear& source, int previous) {
    const OkLab source_lab = ToOkLab(source);
    const bool grey = IsGrey(source_lab);
    float d2;
    const int same = nearest_(source_lab, &d2, grey);
    if (d2 < kSameColour * kSameColour) return same;
    const Linear& e = here_[x + 1];
    // The error is kept whole (a dark shade's dots owe light below 0), and
    // only bounded where no colour of the palette could ever pay it back.
    Linear wanted = Bounded({source.r + e.r, source.g + e.g, source.b + e.b});
    if (grey) wanted = Grey(wanted);  // a grey neither takes nor passes on colour
    const int index = Choose(wanted, x, y, previous, grey);
    const Linear& got = palette_[index];
    Spread(x, step, {wanted.r - got.r, wanted.g - got.g, wanted.b - got.b});
    return index;
  }

  // Moves on to the next row.
  void NextRow() {
    here_.swap(below_);
    std::fill(below_.begin(), below_.end(), Linear{});
  }

 private:
  int Choose(const Linear& wanted, int x, int y, int previous, bool grey) const {
    OkLab lab = ToOkLab(Clamped(wanted));  // the error itself stays without the noise
    lab.l += tuning_.noise * (Ign(x, y) - 0.5f);
    float d2;
    const int best = nearest_(lab, &d2, grey);
    if (previous < 0 || previous == best || tuning_.keep <= 0) return best;
    // A run may not owe more than a colour can pay back: past that the
    // distances of the clamped colour no longer see the debt grow, and
    // the colour that pays most of it is taken, lest the light be lost.
    auto owed = [](float v) { return v < -kMaxDebt || v > 1 + kMaxDebt; };
    if (owed(wanted.r) || owed(wanted.g) || owed(wanted.b)) return Paying(wanted, grey);
    if (grey && !IsGrey(nearest_.Lab(previous))) return best;
    const float keep = std::sqrt(Distance2(lab, nearest_.Lab(previous)));
    const float boost = 1 + tuning_.dark * std::max(0.f, 0.5f - lab.l) / 0.5f;
    return keep <= std::sqrt(d2) + tuning_.keep * boost ? previous : best;
  }

  // Returns the palette colour nearest to `wanted` in linear light: the one
  // that pays most of a debt out of the range of colours.
  int Paying(const Linear& wanted, bool grey) const {
    int best = 0;
    float best_d = 1e30f;
    for (int i = 0; i < 16; ++i) {
      if (grey && !IsGrey(nearest_.Lab(i))) continue;
      const Linear& c = palette_[i];
      const float d = (c.r - wanted.r) * (c.r - wanted.r) + (c.g - wanted.g) * (c.g - wanted.g) +
                      (c.b - wanted.b) * (c.b - wanted.b);
      if (d < best_d) best_d = d, best = i;
    }
    return best;
  }

  void Spread(int x, int step, const Linear& err) {
    auto spread = [&](Linear& to, float w) {
      to.r += err.r * w;
      to.g += err.g * w;
      to.b += err.b * w;
    };
    spread(here_[x + 1 + step], 7 / 16.f);
    spread(below_[x + 1 - step], 3 / 16.f);
    spread(below_[x + 1], 5 / 16.f);
    spread(below_[x + 1 + step], 1 / 16.f);
  }

  const std::array<Linear, 16>& palette_;
  const Nearest& nearest_;
  Tuning tuning_;
  // Errors for this row and the next, with a pixel of margin on each side.
  std::vector<Linear> here_, below_;
};

std::vector<uint8_t> DiffusedColours(const ScreenImage& screen,
                                     const std::array<Linear, 16>& palette, const Nearest& nearest,
                                     const Tuning& tuning) {
  std::vector<uint8_t> out(pc::kScreenPixels, 0);
  Diffusion diffusion(palette, nearest, tuning);
  for (int y = 0; y < kHeight; ++y) {
    const bool left_to_right = (y & 1) == 0;
    int previous = -1;
    for (int n = 0; n < kWidth; ++n) {
      const int x = left_to_right ? n : kWidth - 1 - n;
      const int i = y * kWidth + x;
      if (screen.transparent[i]) {  // the error it would take is dropped
        previous = 0;
        continue;
      }
      previous = out[i] = static_cast<uint8_t>(
          diffusion.Pixel(x, y, left_to_right ? 1 : -1, screen.colours[i], previous));
    }
    diffusion.NextRow();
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
    case Dither::kForClips:
      // Runs kept while the colour before is within 0.18 of the best (0.25 in
      // black), no noise: clips a fifth to a half of diffusion's bytes, the
      // blurred error still below ImageMagick's remap (scripts/picture_quality.sh).
      return DiffusedColours(screen, palette, nearest, Tuning{0.f, 0.18f, 0.4f});
    case Dither::kDiffusion:
      break;
  }
  return DiffusedColours(screen, palette, nearest, Tuning{});
}

}  // namespace picture_tool
