/*
 * Checks VideoDriversToProbe over combinations of Wayland variables, and ShowsWindows over visible
 * and invisible drivers with and without SDL_VIDEODRIVER.
 */
#include "host/video/video_drivers.h"

#include <gtest/gtest.h>

namespace {

// Wayland is probed only when its compositor can be found; the other drivers
// keep their order.
TEST(VideoDriversToProbe, LeavesOutWaylandOnlyWhenItCannotBeReached) {
  const std::vector<std::string> built_in{"x11", "wayland", "kmsdrm", "offscreen", "dummy"};
  // Empty strings count as unset, and a relative display alone is not enough. A socket, a runtime
  // folder or an absolute display each give "" because nothing is dropped.
  struct Case {
    const char *socket, *display, *runtime_dir, *probe;
  } cases[] = {
      {nullptr, nullptr, nullptr, "x11,kmsdrm,offscreen,dummy"},
      {nullptr, "wayland-0", nullptr, "x11,kmsdrm,offscreen,dummy"},
      {nullptr, "", "", "x11,kmsdrm,offscreen,dummy"},
      {nullptr, nullptr, "/run/user/1000", ""},
      {nullptr, "wayland-1", "/run/user/1000", ""},
      {nullptr, "/run/user/1000/wayland-0", nullptr, ""},
      {"5", nullptr, nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::VideoDriversToProbe(built_in, c.socket, c.display, c.runtime_dir), c.probe)
        << (c.socket ? c.socket : "-") << " " << (c.display ? c.display : "-") << " "
        << (c.runtime_dir ? c.runtime_dir : "-");
  // Without wayland built in there is nothing to drop, so the result is "" even with no Wayland
  // variables.
  EXPECT_EQ(host::VideoDriversToProbe({"x11", "kmsdrm"}, nullptr, nullptr, nullptr), "");
}

// The invisible drivers SDL falls back to count as a display only when asked for.
TEST(ShowsWindows, InvisibleDriversOnlyWhenAskedFor) {
  // A null driver never shows windows. offscreen and dummy count only when the wanted list
  // contains them; x11 and wayland always count.
  struct Case {
    const char *driver, *wanted;
    bool shows;
  } cases[] = {
      {"x11", nullptr, true},       {"wayland", nullptr, true},  {"offscreen", nullptr, false},
      {"dummy", nullptr, false},    {"offscreen", "x11", false}, {"offscreen", "offscreen", true},
      {"dummy", "x11,dummy", true}, {nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::ShowsWindows(c.driver, c.wanted), c.shows)
        << (c.driver ? c.driver : "-") << " " << (c.wanted ? c.wanted : "-");
}

}  // namespace
