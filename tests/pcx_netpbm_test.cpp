// The PCX reader against netpbm's independent encoder and decoder: pictures
// written by ppmtopcx decode, through the palette, to the colours pcxtoppm reads.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "picture/pcx_reader.h"
#include "support/ppm.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

constexpr int kW = 640, kH = 480;

bool HaveNetpbm() {
  return std::system(
             "command -v ppmtopcx >/dev/null 2>&1 && command -v pcxtoppm >/dev/null 2>&1") == 0;
}

// 16 distinct colours; the low 2 bits vary so that the 6-bit cut is checked too.
const uint8_t kColours[16][3] = {
    {0, 0, 0},     {255, 255, 255}, {255, 128, 3}, {17, 34, 51},    {200, 10, 90},  {7, 99, 250},
    {64, 64, 64},  {130, 200, 30},  {250, 250, 1}, {90, 45, 180},   {33, 166, 133}, {182, 97, 6},
    {11, 222, 77}, {140, 140, 210}, {66, 13, 120}, {230, 150, 190},
};

// A picture: noise (random colour per pixel) above row `noise_rows`, bands below.
std::vector<uint8_t> Picture(int noise_rows) {
  std::vector<uint8_t> px(kW * kH);
  uint32_t seed = 99;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      seed = seed * 1664525u + 1013904223u;
      px[y * kW + x] = y < noise_rows ? static_cast<uint8_t>(seed >> 28)
                                      : static_cast<uint8_t>((x / 64 + y / 30) % 16);
    }
  return px;
}

// Writes picture `px` (colour indices) as a PPM in kColours.
bool WritePicturePpm(const std::string& path, const std::vector<uint8_t>& px) {
  return testing_support::WritePpm(path, kW, kH, [&](int x, int y) {
    const uint8_t* c = kColours[px[y * kW + x]];
    return static_cast<uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
  });
}

// Returns the RGB bytes that pcxtoppm reads from `pcx` (through `ppm`); empty
// when it fails or the picture is not 640x480.
std::vector<uint8_t> NetpbmDecode(const std::string& pcx, const std::string& ppm) {
  if (std::system(("pcxtoppm -quiet '" + pcx + "' > '" + ppm + "'").c_str()) != 0) return {};
  testing_support::RgbImage image;
  if (!testing_support::ReadPpm(ppm, image) || image.width != kW || image.height != kH) return {};
  return image.rgb;
}

struct SizeClass {
  const char* name;
  int noise_rows;
  uintmax_t min_size, max_size;
};

TEST(PcxAgainstNetpbm, EveryPixelAgrees) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm tools not installed";
  const SizeClass classes[] = {
      {"under 65000 bytes: one chunk", 0, 0, 64999},
      {"two chunks", 240, 65128, 130649},
      {"over 130649 bytes: more than two chunks", kH, 130650, 1u << 20},
  };
  testing_support::TempDir temp;
  for (const SizeClass& c : classes) {
    SCOPED_TRACE(c.name);
    const std::string ppm = temp.File("in.ppm"), pcx = temp.File("pic.pcx"),
                      back = temp.File("back.ppm");
    std::vector<uint8_t> px = Picture(c.noise_rows);
    ASSERT_TRUE(WritePicturePpm(ppm, px));
    ASSERT_EQ(std::system(("ppmtopcx -quiet -planes=4 '" + ppm + "' > '" + pcx + "'").c_str()), 0);
    uintmax_t size = std::filesystem::file_size(pcx);
    ASSERT_GE(size, c.min_size);
    ASSERT_LE(size, c.max_size);
    const std::vector<uint8_t> theirs = NetpbmDecode(pcx, back);
    ASSERT_FALSE(theirs.empty());

    ScriptedHost host;
    std::vector<uint8_t> ours(kW * kH * 3);
    bool failed = true;
    RunOnMachine(host, [&] {
      pc::Vga& vga = pc::Pc().vga();
      vga.SetMode(0x12);
      LoadPcx(pcx);
      failed = LoadFailed;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          for (int k = 0; k < 3; ++k) ours[(y * kW + x) * 3 + k] = PcxPalette[vga.Pixel(x, y)][k];
    });
    ASSERT_FALSE(failed);
    int wrong = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      bool agree = ours[i] == theirs[i] >> 2 && ours[i] == kColours[px[i / 3]][i % 3] >> 2;
      if (!agree && ++wrong <= 3)
        ADD_FAILURE() << "pixel " << (i / 3) % kW << "," << (i / 3) / kW << " component " << i % 3
                      << ": " << int(ours[i]) << " vs " << int(theirs[i] >> 2);
    }
    EXPECT_EQ(wrong, 0) << "file of " << size << " bytes";
  }
}

// The whole program shows the sample picture: every pixel on the screen, through
// the palette registers and the DAC, has the colour that pcxtoppm reads.
TEST(PcxAgainstNetpbm, ProgramShowsTheSamplePicture) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm tools not installed";
  std::string sample = std::string(TALVEX_SOURCE_DIR) + "/data/sample.pcx";
  testing_support::TempDir temp;
  const std::vector<uint8_t> theirs = NetpbmDecode(sample, temp.File("sample.ppm"));
  ASSERT_FALSE(theirs.empty());

  ScriptedHost host;
  int wrong = -1, colours = 0;
  bool display = false;
  host.Idle().Call([&](pc::Machine& m) {
    pc::Vga& vga = m.vga();
    display = vga.display_enabled();
    bool used[16] = {};
    wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        int index = vga.Pixel(x, y);
        used[index] = true;
        pc::Rgb6 c = vga.dac(vga.palette_register(index));
        const uint8_t* t = &theirs[(y * kW + x) * 3];
        if (c.r != t[0] >> 2 || c.g != t[1] >> 2 || c.b != t[2] >> 2) ++wrong;
      }
    for (bool u : used) colours += u;
  });
  host.Key(27);
  EXPECT_EQ(testing_support::RunTalvex(host, {sample}), 0) << host.output();
  EXPECT_TRUE(display);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(colours, 16);
}

}  // namespace
