// The whole program: drags over a picture, the "Save bitmap" dialog and the
// clip files it writes.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "app/save_box.h"
#include "pc/machine.h"
#include "platform/graph.h"
#include "support/clip_decoder.h"
#include "support/pcx_encoder.h"
#include "support/program_run.h"
#include "support/read_file.h"
#include "support/screen.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

using testing_support::Planes;
using testing_support::ScreenPlanes;

int PictureColour(int x, int y) { return ((x * 3 + y * 5) / 11) % 16; }

class SaveFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> pixels(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<uint8_t>(PictureColour(x, y));
    PcxColorTable palette{};
    for (int i = 0; i < 16; ++i)
      palette[i] = {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16), 128};
    picture_ = dir_ + "/pic.pcx";
    ASSERT_TRUE(WriteFileBytes(picture_, EncodePcx(pixels, 640, 480, palette)));
    // The first poll of the selection loop: the picture as shown.
    host_.set_grace_polls(1000);
    host_.Call([this](pc::Machine& m) { shown_ = ScreenPlanes(m); }).Idle(2);
  }

  // A left-button drag from (x0, y0) to (x1, y1), released, all posted
  // between two reads of the program; the mouse driver paces it.
  void Drag(int x0, int y0, int x1, int y1) { host_.Drag(x0, y0, x1, y1).MouseRead(); }
  // Types a name into the dialog's field, waiting for the dialog to read it all.
  void Type(const std::string& name) { host_.Key(9).Keys(name).Key(13).KeysRead(); }
  // Types a name and presses "Ok" with Enter.
  void SaveAs(const std::string& name) {
    Type(name);
    host_.Key(13).KeysRead().MouseRead();
  }
  // After a way out: the picture is back and the loop's frame drawing is current.
  void ExpectPictureAndXor(const char* after) {
    host_.Call([this, after](pc::Machine& m) {
      SCOPED_TRACE(after);
      EXPECT_EQ(ScreenPlanes(m), shown_);
      EXPECT_EQ(GetWriteMode(), XORPut);
      EXPECT_EQ(GetColor(), 15);
    });
  }
  // Leaves with Esc; returns the exit code.
  int Finish() {
    host_.Key(27);
    int code = RunTalvex(host_, {picture_});
    EXPECT_TRUE(host_.script_done());
    EXPECT_FALSE(shown_[0].empty());
    return code;
  }

  testing_support::TempDir temp_;
  const std::string dir_ = temp_.path();
  std::string picture_;
  ScriptedHost host_;
  Planes shown_;
};

TEST_F(SaveFlowTest, DragsInAllFourDirectionsGiveTheSameClip) {
  struct Corners {
    int x0, y0, x1, y1;
  };
  const Corners drags[] = {
      {100, 120, 260, 210}, {260, 210, 100, 120}, {260, 120, 100, 210}, {100, 210, 260, 120}};
  for (size_t i = 0; i < 4; ++i) {
    Drag(drags[i].x0, drags[i].y0, drags[i].x1, drags[i].y1);
    SaveAs(dir_ + "/d" + std::to_string(i) + ".clp");
    ExpectPictureAndXor("saved");
  }
  EXPECT_EQ(Finish(), 0);

  const std::vector<uint8_t> first = ReadFileBytes(dir_ + "/d0.clp");
  Clip clip;
  ASSERT_EQ(DecodeClip(first, &clip), "");
  ASSERT_EQ(clip.width, 161);
  ASSERT_EQ(clip.height, 91);
  int wrong = 0;
  for (int y = 0; y < clip.height; ++y)
    for (int x = 0; x < clip.width; ++x) wrong += clip.At(x, y) != PictureColour(100 + x, 120 + y);
  EXPECT_EQ(wrong, 0);
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(ReadFileBytes(dir_ + "/d" + std::to_string(i) + ".clp"), first);
}

// A drag's last motion and its release posted together, as a fast mouse or
// xdotool sends them, at each of the drag loop's reads in turn: the clip
// always ends where the button was let go.
TEST_F(SaveFlowTest, AReleaseThatComesWithTheLastMotionEndsTheDragThere) {
  constexpr int kPhases = 6;  // two rounds of the loop's three reads
  for (int phase = 0; phase < kPhases; ++phase) {
    host_.Move(100, 100).MouseRead().Buttons(1).MouseRead().Move(150, 130).MouseRead();
    host_.Idle(phase).Call([](pc::Machine& m) {
      m.mouse().Post(170, 140, 1);
      m.mouse().Post(170, 140, 0);
    });
    host_.MouseRead();
    SaveAs(dir_ + "/f" + std::to_string(phase) + ".clp");
  }
  EXPECT_EQ(Finish(), 0);
  for (int phase = 0; phase < kPhases; ++phase) {
    SCOPED_TRACE(phase);
    Clip clip;
    ASSERT_EQ(DecodeClip(ReadFileBytes(dir_ + "/f" + std::to_string(phase) + ".clp"), &clip), "");
    EXPECT_EQ(clip.width, 71);
    EXPECT_EQ(clip.height, 41);
  }
}

// A stop asked from outside the PC (a signal) ends the run at the next poll,
// with the button held or the dialog open: "^C", exit code 255, nothing written.
TEST_F(SaveFlowTest, AStopFromOutsideEndsTheRunWhateverItWaitsFor) {
  host_.Move(100, 100).MouseRead().Buttons(1).MouseRead().Move(150, 130).MouseRead();
  host_.Call([](pc::Machine& m) { m.AskToStop(); });
  EXPECT_EQ(RunTalvex(host_, {picture_}), 255);
  EXPECT_NE(host_.output().find("^C"), std::string::npos) << host_.output();

  ScriptedHost dialog;
  dialog.set_grace_polls(1000);
  dialog.Idle(2).Drag(100, 100, 150, 130).MouseRead().Key(9).Keys("x.clp").KeysRead();
  dialog.Call([](pc::Machine& m) { m.AskToStop(); });
  EXPECT_EQ(RunTalvex(dialog, {picture_}), 255);
  EXPECT_NE(dialog.output().find("^C"), std::string::npos) << dialog.output();
  EXPECT_FALSE(fs::exists(dir_ + "/x.clp"));
}

TEST_F(SaveFlowTest, EveryWayOutLeavesThePictureAndXorMode) {
  // Cancel, after typing a name.
  Drag(150, 90, 420, 230);
  Type(dir_ + "/cancelled.clp");
  constexpr TBoxRect cancel = SaveBoxOnScreen(kSaveCancel);
  host_.Click((cancel.X1 + cancel.X2) / 2, (cancel.Y1 + cancel.Y2) / 2).MouseRead();
  ExpectPictureAndXor("cancelled");
  // Enter right after the dialog opens: "Ok" with an empty name, refused.
  bool error_box = false;
  Drag(20, 20, 60, 50);
  host_.Key(13).KeysRead().MouseRead(1);
  host_.Call([&](pc::Machine& m) { error_box = m.vga().Pixel(200, 200) == 7; });
  host_.Key(13).KeysRead().MouseRead();
  ExpectPictureAndXor("refused empty name");
  // Longer than 39 characters: the rest is dropped.
  const std::string name39 = dir_ + "/" + std::string(39 - dir_.size() - 1, 'n');
  Drag(300, 300, 301, 301);
  SaveAs(name39 + "EXTRA");
  ExpectPictureAndXor("saved a long name");
  // The whole screen, dragged past its edges.
  Drag(0, 0, 700, 500);
  SaveAs(dir_ + "/full.clp");
  ExpectPictureAndXor("saved the whole screen");
  EXPECT_EQ(Finish(), 0);

  EXPECT_TRUE(error_box);
  EXPECT_FALSE(fs::exists(dir_ + "/cancelled.clp"));
  Clip small;
  ASSERT_EQ(DecodeClip(ReadFileBytes(name39), &small), "");
  EXPECT_EQ(small.width, 2);
  EXPECT_EQ(small.height, 2);
  Clip full;
  ASSERT_EQ(DecodeClip(ReadFileBytes(dir_ + "/full.clp"), &full), "");
  EXPECT_EQ(full.width, 640);
  EXPECT_EQ(full.height, 480);
  EXPECT_EQ(full.At(639, 479), PictureColour(639, 479));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 3u) << "the picture, the long-named clip and the full screen";
}

TEST_F(SaveFlowTest, ThePictureIsNeverATarget) {
  const std::vector<uint8_t> picture = ReadFileBytes(picture_);
  fs::create_hard_link(picture_, dir_ + "/hard.pcx");
  fs::create_symlink("pic.pcx", dir_ + "/soft.pcx");
  const std::string names[] = {picture_, dir_ + "/./pic.pcx", dir_ + "/hard.pcx",
                               dir_ + "/soft.pcx"};
  bool box[4] = {};
  for (int i = 0; i < 4; ++i) {
    Drag(10, 10, 20, 20);
    Type(names[i]);
    host_.Key(13).Idle(2);
    for (int k = 0; k < 4; ++k)
      host_.Call([&box, i](pc::Machine& m) { box[i] = box[i] || m.vga().Pixel(200, 200) == 7; });
    host_.Key(13).Idle(3);
    ExpectPictureAndXor(names[i].c_str());
  }
  EXPECT_EQ(Finish(), 0);

  for (int i = 0; i < 4; ++i) EXPECT_TRUE(box[i]) << names[i];
  EXPECT_EQ(ReadFileBytes(picture_), picture);
  EXPECT_TRUE(fs::is_symlink(dir_ + "/soft.pcx"));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 3u) << "the picture and its two links, nothing else";
}

}  // namespace
