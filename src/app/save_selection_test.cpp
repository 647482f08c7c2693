#include "app/save_selection.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/save_box.h"
#include "dialog/dialog.h"
#include "dialog/dialog_testing.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/clip_decoder.h"
#include "support/program_run.h"
#include "support/read_file.h"
#include "support/screen.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Clip;
using testing_support::DecodeClip;
using testing_support::ReadFileBytes;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;
namespace fs = std::filesystem;

using testing_support::Planes;
using testing_support::ScreenPlanes;
using testing_support::StartGraphics;

// A picture of diagonal colour stripes.
void StripedPicture() {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) PutPixel(x, y, ((x + 2 * y) / 7) % 16);
}

// Returns whether the grey body of the "Save bitmap" dialog is on the screen
// (a spot that the error boxes don't cover).
bool SaveDialogShown(pc::Machine& m) { return m.vga().Pixel(145, 105) == 7; }
// Returns whether the grey body of an error box is on the screen.
bool ErrorBoxShown(pc::Machine& m) { return m.vga().Pixel(200, 200) == 7; }

// What one SaveSelection call did.
struct Outcome {
  bool dialog = false;
  bool error_box = false;
  bool screen_kept = false;
  bool xor_15 = false;
  size_t keys_left = 0;
};

// Draws the striped picture and the frame of the sorted rectangle, leaves a
// colour and write mode of its own, runs SaveSelection with the corners given
// and answers with `answer` (script steps after the dialog or box appeared).
Outcome Save(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
             const std::function<void(ScriptedHost&)>& answer,
             const std::function<void()>& before = {}) {
  Outcome out;
  ScriptedHost host;
  host.Call([&](pc::Machine& m) {
    out.dialog = SaveDialogShown(m);
    out.error_box = ErrorBoxShown(m);
  });
  answer(host);
  host.set_grace_polls(1000);
  RunOnMachine(host, [&] {
    StartGraphics();
    StripedPicture();
    SetColor(15);
    SetWriteMode(XORPut);
    Rectangle(std::min<uint16_t>(x1, x2), std::min<uint16_t>(y1, y2), std::max<uint16_t>(x1, x2),
              std::max<uint16_t>(y1, y2));
    const Planes framed = ScreenPlanes();
    SetColor(4);
    SetWriteMode(CopyPut);
    if (before) before();
    SaveSelection(x1, y1, x2, y2);
    out.screen_kept = ScreenPlanes() == framed;
    out.xor_15 = GetWriteMode() == XORPut && GetColor() == 15;
    out.keys_left = pc::Pc().keyboard().size();
  });
  return out;
}

class SaveSelectionTest : public ::testing::Test {
 protected:
  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
};

// Clicks the middle of "Cancel".
void ClickCancel(ScriptedHost& h) {
  constexpr TBoxRect c = SaveBoxOnScreen(kSaveCancel);
  h.Click((c.X1 + c.X2) / 2, (c.Y1 + c.Y2) / 2);
}

TEST_F(SaveSelectionTest, OkWritesTheSortedRectangleUnderTheNameAsTyped) {
  // Typed in code page 437: 81h is u-umlaut; the trailing blank is kept.
  const std::string typed = dir_ + "/\x81 a.b ";
  const std::string host_name = dir_ + "/\xC3\xBC a.b ";
  struct Corners {
    int16_t x1, y1, x2, y2;
  };
  const Corners orders[] = {{50, 60, 90, 75}, {90, 75, 50, 60}, {90, 60, 50, 75}, {50, 75, 90, 60}};
  std::vector<uint8_t> first;
  for (const Corners& c : orders) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    fs::remove(host_name);
    const Outcome out = Save(c.x1, c.y1, c.x2, c.y2,
                             [&](ScriptedHost& h) { h.Key(9).Keys(typed).Key(13).Key(13); });
    EXPECT_TRUE(out.dialog);
    EXPECT_TRUE(out.screen_kept);
    EXPECT_TRUE(out.xor_15);
    const std::vector<uint8_t> bytes = ReadFileBytes(host_name);
    Clip clip;
    ASSERT_EQ(DecodeClip(bytes, &clip), "");
    EXPECT_EQ(clip.width, 41);
    EXPECT_EQ(clip.height, 16);
    EXPECT_EQ(clip.At(0, 0), ((50 + 2 * 60) / 7) % 16);
    EXPECT_EQ(clip.At(40, 15), ((90 + 2 * 75) / 7) % 16);
    if (first.empty()) first = bytes;
    EXPECT_EQ(bytes, first);
  }
}

// The "Save bitmap" box as drawn: title after the body, label, empty field,
// both buttons with "Ok" marked as default; the field takes 39 characters.
TEST_F(SaveSelectionTest, DialogLayoutAndNameLimit) {
  using dialog_testing::AreaIs;
  using dialog_testing::Pixel;
  using dialog_testing::TextDrawnAt;
  const std::string prefix = dir_ + "/";
  ASSERT_LT(prefix.size(), 39u);
  const std::string typed = prefix + std::string(45 - prefix.size(), 'n');
  bool checked = false;
  const Outcome out = Save(50, 60, 90, 75, [&](ScriptedHost& h) {
    h.Call([&](pc::Machine&) {
      EXPECT_TRUE(TextDrawnAt(276, 91, "Save bitmap", 10));
      EXPECT_EQ(Pixel(142, 101), 15) << "the title band's edge lies over the body's frame";
      EXPECT_EQ(Pixel(160, 115), 7);  // label box, not framed
      EXPECT_TRUE(TextDrawnAt(163, 116, "Filename:", 0));
      EXPECT_EQ(Pixel(160, 130), 0);
      EXPECT_EQ(Pixel(480, 146), 0);
      EXPECT_TRUE(AreaIs(161, 131, 479, 145, 15));
      EXPECT_TRUE(TextDrawnAt(277, 165, "Ok", 4));
      EXPECT_TRUE(TextDrawnAt(332, 165, "Cancel", 4));
      EXPECT_EQ(Pixel(253, 159), 0);  // default mark around "Ok"
      EXPECT_EQ(Pixel(324, 159), 7);  // none around "Cancel"
      checked = true;
    });
    h.Key(9).Keys(typed).Key(13).Key(13);
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(out.dialog);
  EXPECT_TRUE(fs::exists(typed.substr(0, 39)));
  EXPECT_FALSE(fs::exists(typed.substr(0, 40)));
}

TEST_F(SaveSelectionTest, CancelWritesNothing) {
  const std::string typed = dir_ + "/never.clp";
  std::string field;
  const Outcome out = Save(10, 10, 200, 150, [&](ScriptedHost& h) {
    // The whole name is in the field before the click: a press while keys
    // still wait would end the editing early, and Enter would then press "Ok".
    h.Key(pc::kKeyTab).Keys(typed).Key(pc::kKeyEnter).KeysRead();
    h.Call([&](pc::Machine&) { field = Dlg.Fields[0].Text.str(); });
    ClickCancel(h);
  });
  EXPECT_EQ(field, typed);
  EXPECT_TRUE(out.dialog);
  EXPECT_TRUE(out.screen_kept);
  EXPECT_TRUE(out.xor_15);
  EXPECT_EQ(out.keys_left, 0u);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SaveSelectionTest, EmptyNameIsRefusedWithTheWriteErrorBox) {
  bool box = false;
  const Outcome out = Save(10, 10, 20, 20, [&](ScriptedHost& h) {
    h.Key(13);
    for (int i = 0; i < 4; ++i)
      h.Call([&](pc::Machine& m) { box = box || (ErrorBoxShown(m) && !SaveDialogShown(m)); });
    h.Key(13);
  });
  EXPECT_TRUE(out.dialog);
  EXPECT_TRUE(box);
  EXPECT_TRUE(out.screen_kept);
  EXPECT_TRUE(out.xor_15);
  EXPECT_EQ(out.keys_left, 0u);
}

TEST_F(SaveSelectionTest, SelectionsTooWideOrTallForTheHeaderAreRefused) {
  struct Corners {
    int16_t x1, y1, x2, y2;
  };
  // As unsigned words -1 is 65535: 65536 columns or rows.
  const Corners cases[] = {{0, 5, -1, 9}, {-1, 5, 0, 9}, {5, 0, 9, -1}};
  for (const Corners& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    const Outcome out = Save(c.x1, c.y1, c.x2, c.y2, [](ScriptedHost& h) { h.Key(13); });
    EXPECT_TRUE(out.error_box);
    EXPECT_FALSE(out.dialog);
    EXPECT_TRUE(out.screen_kept);
    EXPECT_TRUE(out.xor_15);
    EXPECT_EQ(out.keys_left, 0u);
  }
  EXPECT_TRUE(ClipFits(0, 0, 65534, 65534));
  EXPECT_FALSE(ClipFits(0, 0, 65535, 0));
}

TEST_F(SaveSelectionTest, EveryOnScreenSizeIsOffered) {
  // Sizes whose pixel count is 4 less than a multiple of 65536, and the full screen.
  const int sizes[][2] = {{172, 381}, {254, 258}, {258, 254}, {381, 172}, {508, 129},
                          {516, 127}, {302, 434}, {434, 302}, {604, 217}, {640, 480}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(::testing::Message() << s[0] << "x" << s[1]);
    const Outcome out = Save(0, 0, s[0] - 1, s[1] - 1, ClickCancel);
    EXPECT_TRUE(out.dialog);
    EXPECT_FALSE(out.error_box);
    EXPECT_TRUE(out.screen_kept);
  }
}

TEST_F(SaveSelectionTest, NoMemoryForTheFieldEndsAsCancel) {
  ScriptedHost host;
  host.set_grace_polls(1000);
  RunOnMachine(host, [&] {
    StartGraphics();
    StripedPicture();
    SetColor(15);
    SetWriteMode(XORPut);
    Rectangle(10, 10, 60, 60);
    const size_t blocks = pc::Pc().heap().blocks_in_use();
    pc::Pc().heap().SetFree(9000);
    pc::Pc().keyboard().Push(13);
    SaveSelection(10, 10, 60, 60);
    EXPECT_EQ(pc::Pc().keyboard().size(), 1u) << "no dialog ran";
    EXPECT_EQ(pc::Pc().heap().blocks_in_use(), blocks);
    EXPECT_EQ(GetWriteMode(), XORPut);
    EXPECT_EQ(GetColor(), 15);
  });
}

}  // namespace
