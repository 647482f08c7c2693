// talvex-clip against the program and an independent reader: cut gives the
// bytes of the interactive save, topng a PNG whose pixels netpbm reads back as
// the clip's colours.

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "support/clip_decoder.h"
#include "support/detailed_picture.h"
#include "support/pcx_encoder.h"
#include "support/process.h"
#include "support/program_run.h"
#include "support/read_file.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using namespace testing_support;

// Returns "<prefix><i>.clp".
std::string Numbered(const char* prefix, size_t i) {
  std::string name = prefix;
  name += std::to_string(i);
  name += ".clp";
  return name;
}

TEST(ClipCut, GivesTheBytesOfTheInteractiveSave) {
#ifndef TALVEX_CLIP_BINARY
  GTEST_SKIP() << "talvex-clip is not built (no libpng)";
#else
  struct Case {
    int x0, y0, x1, y1;  // the drag
    const char* rect;    // the same rectangle for cut
  };
  // Rectangles are given either as WxH+X+Y or as two corners in any order. A drag in any direction
  // must save the same rectangle. For example, dragging from 260,210 to 100,120 covers 260-100+1 =
  // 161 by 210-120+1 = 91 pixels from 100,120.
  const Case cases[] = {
      {5, 7, 5, 7, "1x1+5+7"},
      {0, 200, 639, 200, "640x1+0+200"},
      {0, 0, 639, 479, "0,0,639,479"},
      {100, 120, 260, 210, "161x91+100+120"},
      {260, 210, 100, 120, "260,210,100,120"},
      {260, 120, 100, 210, "100,210,260,120"},
      {100, 210, 260, 120, "161x91+100+120"},
  };
  TempDir dir;
  const std::string picture = dir.File("pic.pcx");
  ASSERT_TRUE(WriteFileBytes(picture, DetailedPicturePcx()));
  ScriptedHost host;
  host.set_grace_polls(1000);
  host.Idle(2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string name = dir.File(Numbered("s", i));
    // Pressing the button at one corner and releasing it at the other drags out the selection. The
    // idle polls between steps let the program see each state.
    host.Move(c.x0, c.y0).Buttons(1).Idle(4).Move(c.x1, c.y1).Idle(4).Buttons(0).Idle(5);
    // Tab (9), the file name, and Enter (13) save the selection under that name. The wait grows
    // with the name's length, since every typed key needs polls of its own.
    host.Key(9).Keys(name).Key(13).Idle(2 * name.size() + 20).Key(13).Idle(5);
  }
  // Esc (27) ends the program only after all seven saves have been scripted.
  host.Key(27);
  ASSERT_EQ(RunTalvex(host, {picture}), 0);

  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].rect);
    const std::vector<uint8_t> saved = ReadFileBytes(dir.File(Numbered("s", i)));
    Clip clip;
    // DecodeClip returns an empty string on success. This confirms the interactive save is a
    // well-formed clip before it is used as the reference for cut.
    ASSERT_EQ(DecodeClip(saved, &clip), "");
    const std::string out = dir.File(Numbered("c", i));
    // The same rectangle, written in the case's other spelling, must give byte-identical output.
    ProcessResult r =
        RunProcess({TALVEX_CLIP_BINARY, "cut", picture, "-g", cases[i].rect, "-o", out});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFileBytes(out), saved);
  }
  // To standard output, the picture from standard input.
  std::string command = "exec \"$0\" cut - -g 161x91+100+120 <\"$1\"";
  // "-" makes cut read the picture from standard input. Without -o, the clip goes to standard
  // output.
  ProcessResult piped = RunProcess({"sh", "-c", command, TALVEX_CLIP_BINARY, picture});
  EXPECT_EQ(piped.exit_code, 0) << piped.err;
  // s3.clp is case 3, the same 161x91+100+120 rectangle as the piped cut.
  const std::vector<uint8_t> saved = ReadFileBytes(dir.File("s3.clp"));
  EXPECT_EQ(piped.out, std::string(saved.begin(), saved.end()));
#endif
}

#ifdef TALVEX_CLIP_BINARY
// Returns the 8-bit value that the window shows for an 8-bit header value.
uint8_t AsTheWindowShowsIt(uint8_t v) {
  // Keeps the top 6 bits of the value, then repeats their top 2 bits as the low 2 bits. For
  // example, A8h gives six = 42, and 168 | 2 = AAh; FFh stays FFh.
  const int six = v >> 2;
  return static_cast<uint8_t>(six << 2 | six >> 4);
}

TEST(ClipToPng, NetpbmReadsTheClipsColoursThroughThePicturesPalette) {
  if (!HaveTool("pngtopam")) GTEST_SKIP() << "pngtopam (netpbm) is not installed";
  TempDir dir;
  // Each index its own colour, with low bits that the 6-bit conversion drops.
  PcxColorTable palette{};
  // The +3 and +1 offsets set low bits that the 6-bit conversion drops. The expected colours must
  // therefore go through AsTheWindowShowsIt.
  for (int i = 0; i < 16; ++i)
    palette[i] = {static_cast<uint8_t>(i * 16 + 3), static_cast<uint8_t>(255 - i * 16),
                  static_cast<uint8_t>(i * 7 + 1)};
  std::vector<uint8_t> pixels(640 * 480);
  // The index changes every 3 columns and shifts by 5 each row, so the cut holds many runs and all
  // 16 colours.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<uint8_t>((x / 3 + y * 5) % 16);
  const std::string picture = dir.File("pic.pcx"), cut = dir.File("c.clp");
  ASSERT_TRUE(WriteFileBytes(picture, EncodePcx(pixels, 640, 480, palette)));
  ASSERT_EQ(
      RunProcess({TALVEX_CLIP_BINARY, "cut", picture, "-g", "37x11+301+7", "-o", cut}).exit_code,
      0);
  Clip clip;
  // The decoded clip supplies the expected index for each output pixel.
  ASSERT_EQ(DecodeClip(ReadFileBytes(cut), &clip), "");

  struct Case {
    std::vector<std::string> options;
    int scale;
    bool standard;
  };
  // Two cases take the picture's own palette (scales 1 and 3); the third uses the standard palette
  // with no picture.
  const Case cases[] = {{{"-p", picture}, 1, false},
                        {{"-p", picture, "-s", "3"}, 3, false},
                        {{"--palette=standard"}, 1, true}};
  // The standard palette as the window shows it: 0, 85, 170 or 255 a channel.
  const std::array<std::array<uint8_t, 3>, 16> standard = {{{0, 0, 0},
                                                            {0, 0, 170},
                                                            {0, 170, 0},
                                                            {0, 170, 170},
                                                            {170, 0, 0},
                                                            {170, 0, 170},
                                                            {170, 85, 0},
                                                            {170, 170, 170},
                                                            {85, 85, 85},
                                                            {85, 85, 255},
                                                            {85, 255, 85},
                                                            {85, 255, 255},
                                                            {255, 85, 85},
                                                            {255, 85, 255},
                                                            {255, 255, 85},
                                                            {255, 255, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.back());
    const std::string png = dir.File("c.png");
    std::vector<std::string> argv = {TALVEX_CLIP_BINARY, "topng", cut};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.insert(argv.end(), {"-o", png});
    ProcessResult made = RunProcess(argv);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const std::vector<uint8_t> bytes = ReadFileBytes(png);
    // In a PNG, the 8-byte signature is followed by the IHDR chunk. Its bit depth is at byte 24
    // and its colour type at byte 25.
    ASSERT_GT(bytes.size(), 26u);
    // 4 bits per pixel are enough for the clip's 16 indexes.
    EXPECT_EQ(bytes[24], 4) << "bit depth";
    EXPECT_EQ(bytes[25], 3) << "colour type: palette";
    // pngtopam resolves the palette into RGB, giving a reader of the PNG that is independent of
    // talvex-clip.
    ProcessResult read = RunProcess({"pngtopam", png});
    ASSERT_EQ(read.exit_code, 0) << read.err;
    RgbImage ppm;
    ASSERT_TRUE(ParsePpm(read.out, ppm));
    ASSERT_EQ(ppm.width, clip.width * c.scale);
    ASSERT_EQ(ppm.height, clip.height * c.scale);
    int wrong = 0;
    for (int y = 0; y < ppm.height; ++y)
      for (int x = 0; x < ppm.width; ++x) {
        // Integer division maps each scaled pixel back to its clip pixel. For example, at scale 3,
        // columns 0 to 2 all read clip column 0.
        const int index = clip.At(x / c.scale, y / c.scale);
        for (int k = 0; k < 3; ++k) {
          const uint8_t want =
              c.standard ? standard[index][k] : AsTheWindowShowsIt(palette[index][k]);
          // Mismatches are counted rather than asserted, so a wrong palette yields one failure
          // instead of thousands.
          wrong += static_cast<uint8_t>(
                       ppm.rgb[(static_cast<size_t>(y) * ppm.width + x) * 3 + k]) != want;
        }
      }
    EXPECT_EQ(wrong, 0);
  }
}
#endif

#ifdef TALVEX_CLIP_BINARY
// Without a display, view says so and ends: SDL's invisible fallback drivers
// would show a window nobody can close.
TEST(ClipView, WithoutADisplaySaysSoAndEnds) {
  using namespace std::chrono_literals;
  TempDir dir;
  const std::string clip = dir.File("v.clp");
  ASSERT_TRUE(WriteFileBytes(clip, {1, 0, 1, 0, 4, 1}));  // one pixel of colour 4
  // Removing every variable that could point at a display or pick a video driver leaves SDL no
  // display to find.
  BackgroundProcess view({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "WAYLAND_SOCKET",
                          "-u", "XDG_RUNTIME_DIR", "-u", "SDL_VIDEODRIVER", TALVEX_CLIP_BINARY,
                          "view", clip});
  // Exit 2 and a one-line message come instead of a window that could not be seen or closed.
  EXPECT_EQ(view.Wait(60s), 2) << view.Output();
  EXPECT_EQ(view.Output(), "talvex-clip: no window: no display\n");
}
#endif

#ifdef TALVEX_CLIP_BINARY
// Esc, the window closed or destroyed by another program: exit 0 as Esc;
// SIGINT and SIGTERM: 128 + the signal, as every command-line tool of the project.
TEST(ClipView, ShowsTheClipScaledOverChecksAndEndsWithEscOrClosing) {
  using namespace std::chrono_literals;
  if (!HaveXTools()) GTEST_SKIP() << "needs Xvfb, xdotool, ImageMagick and netpbm";
  XServer x;
  ASSERT_TRUE(x.ok());
  TempDir dir;
  // 4x2: two pixels of colour 0 and two of colour 4 over a row of colour 1.
  const std::string clip = dir.File("v.clp");
  // 4x2 with the runs (0, 2), (4, 2), (1, 4).
  ASSERT_TRUE(WriteFileBytes(clip, {4, 0, 2, 0, 0, 2, 4, 2, 1, 4}));
  const struct {
    std::string way;
    int exit_code;
  } endings[] = {{"Esc", 0},        {"close", 0},    {"windowclose", 0},
                 {"windowkill", 0}, {"SIGINT", 130}, {"SIGTERM", 143}};
  // Each ending starts its own view process and window.
  for (const auto& [way, exit_code] : endings) {
    SCOPED_TRACE(way);
    // Scale 16 makes the window 4*16 by 2*16, which is 64x32.
    BackgroundProcess view({TALVEX_CLIP_BINARY, "view", clip, "-s", "16"}, {x.env()});
    std::string window;
    // The wait also stops when the process ends, so a view that dies early fails at once with its
    // output instead of after 60 seconds.
    ASSERT_TRUE(WaitFor(
        [&] { return !(window = x.FindWindow("v.clp 4x2")).empty() || view.Finished(); }, 60s))
        << view.Output();
    ASSERT_FALSE(window.empty()) << view.Output();
    int wx = 0, wy = 0, w = 0, h = 0;
    ASSERT_TRUE(x.Geometry(window, wx, wy, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    // Colour 0 shows the checks (8-pixel squares), the others their standard colours.
    RgbImage shot;
    // At scale 16, colour 0 fills x 0 to 31 and y 0 to 15. Its 8-pixel checks alternate: C0C0C0 at
    // (4,4), 808080 at (12,4) and (4,12). Colour 4 fills x 32 to 63 of the top row in AA0000, and
    // colour 1 fills the bottom row in 0000AA. The far corners are checked too.
    auto shows = [&] {
      return x.Screenshot(shot) && shot.At(wx + 4, wy + 4) == 0xC0C0C0 &&
             shot.At(wx + 12, wy + 4) == 0x808080 && shot.At(wx + 4, wy + 12) == 0x808080 &&
             shot.At(wx + 40, wy + 8) == 0xAA0000 && shot.At(wx + 63, wy + 15) == 0xAA0000 &&
             shot.At(wx + 8, wy + 20) == 0x0000AA && shot.At(wx + 63, wy + 31) == 0x0000AA;
    };
    // Only the first ending waits for the picture; the later ones test only how the view ends.
    if (way == "Esc") {
      EXPECT_TRUE(WaitFor(shows, 60s))
          << std::hex << shot.At(wx + 4, wy + 4) << " " << shot.At(wx + 40, wy + 8) << " "
          << shot.At(wx + 8, wy + 20);
    }
    if (way == "Esc") {
      // Through the pointer's window, as a user's key goes: a key sent to a
      // named window fails half-way when the window closes at the press,
      // leaving the key held down for the next window that gets the focus.
      x.Xdo({"mousemove", std::to_string(wx + 8), std::to_string(wy + 8)});
      x.Xdo({"key", "Escape"});
    } else if (way == "windowclose" || way == "windowkill") {
      // windowclose and windowkill are xdotool commands, so the ending's name is passed straight
      // through with the window id.
      EXPECT_EQ(x.Xdo({way, window}).exit_code, 0);
    } else if (way == "SIGINT" || way == "SIGTERM") {
      view.Kill(way == "SIGINT" ? SIGINT : SIGTERM);
    } else {
#ifdef TALVEX_X_CLOSE
      ProcessResult closed = RunProcess({TALVEX_X_CLOSE, "v.clp 4x2"}, {x.env()});
      ASSERT_EQ(closed.exit_code, 0) << closed.err;
#else
      // Without the close tool, the process is killed so it does not outlive the test, and the
      // case is skipped.
      view.Kill(SIGTERM);
      GTEST_SKIP() << "needs the X11 close tool";
#endif
    }
    // 130 is 128 + SIGINT (2), and 143 is 128 + SIGTERM (15).
    EXPECT_EQ(view.Wait(60s), exit_code) << view.Output();
  }
}

// --background=black: colour 0 shows black where the checks would be.
TEST(ClipView, ShowsColourZeroBlackWhenAsked) {
  using namespace std::chrono_literals;
  if (!HaveXTools()) GTEST_SKIP() << "needs Xvfb, xdotool, ImageMagick and netpbm";
  XServer x;
  ASSERT_TRUE(x.ok());
  TempDir dir;
  const std::string clip = dir.File("b.clp");
  ASSERT_TRUE(WriteFileBytes(clip, {4, 0, 2, 0, 0, 2, 4, 2, 1, 4}));
  BackgroundProcess view({TALVEX_CLIP_BINARY, "view", "--background=black", clip, "-s", "16"},
                         {x.env()});
  std::string window;
  ASSERT_TRUE(WaitFor(
      [&] { return !(window = x.FindWindow("b.clp 4x2")).empty() || view.Finished(); }, 60s))
      << view.Output();
  ASSERT_FALSE(window.empty()) << view.Output();
  int wx = 0, wy = 0, w = 0, h = 0;
  ASSERT_TRUE(x.Geometry(window, wx, wy, w, h));
  RgbImage shot;
  EXPECT_TRUE(WaitFor(
      [&] {
        // With a black background, both check squares of colour 0 are 0, while the other colours
        // stay the same as in the checked case.
        return x.Screenshot(shot) && shot.At(wx + 4, wy + 4) == 0 &&
               shot.At(wx + 12, wy + 4) == 0 && shot.At(wx + 40, wy + 8) == 0xAA0000 &&
               shot.At(wx + 8, wy + 20) == 0x0000AA;
      },
      60s))
      << std::hex << shot.At(wx + 4, wy + 4) << " " << shot.At(wx + 12, wy + 4);
  // No key is sent, so SIGTERM ends the view and is expected to give 128 + 15.
  view.Kill(SIGTERM);
  EXPECT_EQ(view.Wait(60s), 143) << view.Output();
}
#endif

}  // namespace
