// `talvex --record FILE PIC` appends, as each clip is saved, the talvex-clip
// command that cuts it again, and on a terminal the run ends with the list
// of them. Replayed, the commands give clips byte-identical to those cut
// with the mouse; after the picture changes, they cut the new picture.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/save_box.h"
#include "support/pcx_encoder.h"
#include "support/process.h"
#include "support/read_file.h"
#include "support/talvex_window.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ReadFile;
using testing_support::RunProcess;
using testing_support::TalvexWindow;
using testing_support::WaitFor;

#ifdef TALVEX_CLIP_BINARY
// Returns the lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Recut, ReplayedClipsAreByteForByteThoseCutWithTheMouse) {
  if (!TalvexWindow::Available()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  testing_support::TempDir dir;
  std::filesystem::copy_file(TALVEX_SOURCE_DIR "/data/sample.pcx", dir.File("pic.pcx"));
  TalvexWindow w(TALVEX_BINARY);
  ASSERT_TRUE(w.StartServer()) << "Xvfb did not start";
  // Under script(1), standard output is a terminal, and the typescript keeps it.
  ASSERT_NO_FATAL_FAILURE(w.StartCommand(dir.path(), "pic.pcx",
                                         "exec script -qfec \"'" TALVEX_BINARY
                                         "' --record rec.txt pic.pcx\" typescript"));
  ASSERT_NO_FATAL_FAILURE(w.CutAs(100, 100, 150, 130, "a.clp"));
  ASSERT_TRUE(w.TitleSays("saved a.clp")) << w.Title();
  // Dragged up and to the left.
  ASSERT_NO_FATAL_FAILURE(w.CutAs(300, 200, 260, 150, "b.clp"));
  ASSERT_TRUE(w.TitleSays("saved b.clp")) << w.Title();
  // Ok clicked with the mouse: the click is no drag.
  ASSERT_NO_FATAL_FAILURE(w.Drag(10, 20, 45, 31));
  ASSERT_TRUE(WaitFor([&] { return w.DialogShown(); }, 30s)) << w.Title();
  w.Key("Tab");
  w.Type("c.clp");
  w.Key("Return");
  const TBoxRect ok = SaveBoxOnScreen(kSaveOk);
  w.MoveTo((ok.X1 + ok.X2) / 2, (ok.Y1 + ok.Y2) / 2);
  w.Click();
  ASSERT_TRUE(w.TitleSays("saved c.clp")) << w.Title();
  // a.clp again, from another rectangle: the later one is the file.
  ASSERT_NO_FATAL_FAILURE(w.CutAs(500, 400, 639, 479, "a.clp"));
  ASSERT_TRUE(w.TitleSays("replaced a.clp")) << w.Title();
  EXPECT_EQ(w.Finish(), 0) << w.talvex().Output();

  const std::vector<std::string> recorded = Lines(ReadFile(dir.File("rec.txt")));
  ASSERT_EQ(recorded.size(), 4u) << ReadFile(dir.File("rec.txt"));
  const char* const rects[] = {"51x31+100+100", "41x51+260+150", "36x12+10+20", "140x80+500+400"};
  const char* const names[] = {"a.clp", "b.clp", "c.clp", "a.clp"};
  const std::string typescript = ReadFile(dir.File("typescript"));
  EXPECT_NE(typescript.find("4 clips saved"), std::string::npos) << typescript;
  for (size_t i = 0; i < recorded.size(); ++i) {
    EXPECT_EQ(recorded[i].rfind("talvex-clip cut ", 0), 0u) << recorded[i];
    EXPECT_NE(recorded[i].find(std::string(" -g ") + rects[i] + " -o "), std::string::npos)
        << recorded[i];
    EXPECT_NE(recorded[i].find(names[i]), std::string::npos) << recorded[i];
    EXPECT_NE(typescript.find(recorded[i]), std::string::npos) << recorded[i];
  }

  // Replayed beside the clips cut with the mouse, moved aside.
  std::vector<std::string> mouse;
  for (const char* name : {"a.clp", "b.clp", "c.clp"}) {
    mouse.push_back(ReadFile(dir.File(name)));
    std::filesystem::remove(dir.File(name));
  }
  const std::string tools = std::filesystem::path(TALVEX_CLIP_BINARY).parent_path().string();
  auto replay = [&] {
    return RunProcess(
        {"sh", "-c", "cd '" + dir.path() + "' && PATH='" + tools + "':\"$PATH\" && . ./rec.txt"});
  };
  testing_support::ProcessResult r = replay();
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadFile(dir.File("a.clp")), mouse[0]);
  EXPECT_EQ(ReadFile(dir.File("b.clp")), mouse[1]);
  EXPECT_EQ(ReadFile(dir.File("c.clp")), mouse[2]);

  // The picture changes: the replay cuts the new one, clip for clip.
  std::vector<uint8_t> pixels(640 * 480);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7 / 3) % 16);
  testing_support::PcxColorTable palette{};
  ASSERT_TRUE(testing_support::WriteFileBytes(
      dir.File("pic.pcx"), testing_support::EncodePcx(pixels, 640, 480, palette)));
  r = replay();
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (int i = 0; i < 3; ++i) {
    const std::string name = names[i];
    const std::string clip = ReadFile(dir.File(name));
    EXPECT_NE(clip, mouse[i]) << name;
    EXPECT_EQ(clip.substr(0, 4), mouse[i].substr(0, 4)) << name << ": another size";
  }
}
#endif

}  // namespace
