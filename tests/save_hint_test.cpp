// The window's title hints at naming a clip while the Save bitmap box shows,
// and says that no name was typed when the program's I/O write error follows
// an empty name; the program, its boxes and its keys stay as they are.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/read_file.h"
#include "support/talvex_window.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Exists;
using testing_support::TalvexWindow;
using testing_support::WaitFor;

constexpr const char* kNaming = "Save bitmap: Tab, type the name, Enter, Enter";
constexpr const char* kNoName = "no name was typed: Tab, type the name, Enter, Enter";

TEST(SaveHint, TheTitleSaysHowToNameAClipAndThatNoNameWasTyped) {
  if (!TalvexWindow::Available()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  testing_support::TempDir dir;
  std::filesystem::copy_file(TALVEX_SOURCE_DIR "/data/sample.pcx", dir.File("pic.pcx"));
  TalvexWindow w(TALVEX_BINARY);
  ASSERT_TRUE(w.StartServer()) << "Xvfb did not start";
  ASSERT_NO_FATAL_FAILURE(w.Start(dir.path(), "pic.pcx"));
  auto title_lacks = [&](const std::string& text) {
    return WaitFor([&] { return w.Title().find(text) == std::string::npos; }, 30s);
  };
  EXPECT_TRUE(title_lacks("Tab, type")) << w.Title();

  // The name typed without Tab is dropped by the program; Enter presses Ok.
  ASSERT_NO_FATAL_FAILURE(w.Drag(100, 100, 150, 130));
  ASSERT_TRUE(WaitFor([&] { return w.DialogShown(); }, 30s)) << w.Title();
  EXPECT_TRUE(w.TitleSays(kNaming)) << w.Title();
  w.Type("lost.clp");
  w.Key("Return");
  ASSERT_TRUE(WaitFor([&] { return w.ErrorBoxShown(); }, 30s)) << w.Title();
  EXPECT_TRUE(w.TitleSays(kNoName)) << w.Title();
  ASSERT_NO_FATAL_FAILURE(w.CloseTheErrorBox());
  EXPECT_TRUE(title_lacks("Tab, type")) << w.Title();
  EXPECT_FALSE(Exists(dir.File("lost.clp")));

  // Named after Tab: saved, and the title says so without the hint.
  ASSERT_NO_FATAL_FAILURE(w.CutAs(10, 10, 20, 20, "kept.clp"));
  EXPECT_TRUE(w.TitleSays("saved kept.clp")) << w.Title();
  EXPECT_TRUE(title_lacks("Tab, type")) << w.Title();

  // Cancel ends the hint too.
  ASSERT_NO_FATAL_FAILURE(w.Drag(200, 200, 210, 210));
  ASSERT_TRUE(WaitFor([&] { return w.DialogShown(); }, 30s)) << w.Title();
  EXPECT_TRUE(w.TitleSays(kNaming)) << w.Title();
  ASSERT_NO_FATAL_FAILURE(w.ClickCancel());
  EXPECT_TRUE(title_lacks("Tab, type")) << w.Title();
  EXPECT_EQ(w.Finish(), 0) << w.talvex().Output();
}

}  // namespace
