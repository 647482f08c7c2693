#include "dialog/graphics_startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pc/machine.h"
#include "platform/graph.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

struct StartCase {
  const char* name;
  bool display;
  bool pointing_device;
  uint8_t result;
  bool graphics_on;
};

// Runs InitGraphics(VGA, VGAHi) in an empty working directory, so that any
// attempt to find a driver or font file on disk would fail.
TEST(InitGraphics, ResultCodes) {
  const StartCase cases[] = {
      {"display and mouse", true, true, 0, true},
      {"no mouse", true, false, 2, true},
      {"no display", false, true, 1, false},
      {"no display and no mouse", false, false, 1, false},
  };
  testing_support::TempDir dir;
  // Back in the old folder before the empty one goes, pass or fail.
  struct InFolder {
    std::filesystem::path old = std::filesystem::current_path();
    explicit InFolder(const std::string& dir) { std::filesystem::current_path(dir); }
    ~InFolder() { std::filesystem::current_path(old); }
  } in_dir(dir.path());
  for (const StartCase& c : cases) {
    ScriptedHost host;
    host.set_display(c.display);
    host.set_pointing_device(c.pointing_device);
    int result = -1;
    bool graphics = false;
    bool hidden = false;
    int code = RunOnMachine(host, [&] {
      result = InitGraphics(VGA, VGAHi);
      graphics = pc::Pc().vga().graphics();
      hidden = !pc::Pc().mouse().pointer_visible();
    });
    EXPECT_EQ(code, 0) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(graphics, c.graphics_on) << c.name;
    EXPECT_TRUE(hidden) << c.name;
  }
}

}  // namespace
