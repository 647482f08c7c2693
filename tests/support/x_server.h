#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/ppm.h"
#include "support/process.h"

namespace testing_support {

// A private Xvfb server for tests that drive the real window.
class XServer {
 public:
  XServer(int width = 800, int height = 600);
  ~XServer();
  // Returns whether the server is up.
  bool ok() const { return ok_; }
  // Returns "DISPLAY=:N".
  std::string env() const { return "DISPLAY=:" + std::to_string(display_); }
  // Runs xdotool with `args`; returns its result.
  ProcessResult Xdo(const std::vector<std::string>& args) const;
  // Returns the id of the first visible window whose name contains `name`, or "".
  std::string FindWindow(const std::string& name) const;
  // Returns the window's position and size on the screen.
  bool Geometry(const std::string& window, int& x, int& y, int& w, int& h) const;
  // Takes a screenshot of the whole screen.
  bool Screenshot(RgbImage& image, const std::string& save_png = "") const;

 private:
  int display_ = 0;
  bool ok_ = false;
  std::unique_ptr<BackgroundProcess> server_;
};

// Returns whether Xvfb, xdotool and ImageMagick's import are installed.
bool HaveXTools();

}  // namespace testing_support
