#pragma once

// The real talvex binary in a private X server, driven through xdotool as a
// user drives it and watched through its title and screenshots: the one
// fixture of every window test. It waits on conditions, never for a fixed time.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/frame/layout.h"
#include "support/process.h"
#include "support/x_server.h"

namespace testing_support {

// Sixteen colours that the display shows unchanged through the PC's 6-bit
// DAC: each component a multiple of 4 plus its own top bits.
extern const std::array<uint32_t, 16> kDacExactColours;

// Returns the colours that a 16-colour PCX file's header palette shows on
// screen, all black when the file has no header.
std::array<uint32_t, 16> ShownPalette(const std::string& pcx_path);

class TalvexWindow {
 public:
  // Drives the talvex binary at `binary`.
  explicit TalvexWindow(std::string binary) : binary_(std::move(binary)) {}
  ~TalvexWindow() { Stop(); }
  TalvexWindow(const TalvexWindow&) = delete;
  TalvexWindow& operator=(const TalvexWindow&) = delete;

  // Returns whether the X tools that the fixture drives are installed.
  static bool Available() { return HaveXTools(); }

  // Starts a private X server of w x h unless one runs; returns whether one runs.
  bool StartServer(int w = 800, int h = 600);
  // Ends talvex, then the X server.
  void Stop();
  // Returns the X server (StartServer first).
  XServer& x() { return *x_; }

  // Starts talvex on `picture` in folder `dir` (clip names are relative to
  // it), with `shell_tail` added to the shell's command line (a redirect),
  // and waits for its window; the X server is started first when none runs.
  // The picture's palette gives the colours the boxes are looked for in.
  void Start(const std::string& dir, const std::string& picture,
             const std::string& shell_tail = "");
  // Runs the shell command `command` in folder `dir`, which starts talvex on
  // `picture` there (with options, under another program), and waits for its window.
  void StartCommand(const std::string& dir, const std::string& picture, const std::string& command);
  // Starts `argv` (a command line that runs talvex) and waits for talvex's window.
  void Launch(const std::vector<std::string>& argv);
  // Returns the process started last.
  BackgroundProcess& talvex() { return *talvex_; }
  // Returns talvex's X window.
  const std::string& window() const { return window_; }
  // Reads the window's place and size again and where the picture sits in
  // it; returns whether they could be read.
  bool Measure();
  // Returns where the picture sits in the window (as of the last Measure).
  const host::Layout& layout() const { return layout_; }
  // Returns the window's top left corner on the X screen, and its size.
  int window_x() const { return wx_; }
  int window_y() const { return wy_; }
  int window_width() const { return ww_; }
  int window_height() const { return wh_; }

  // Moves the real pointer onto picture pixel (x, y), or onto window point (wx, wy).
  void MoveTo(int x, int y);
  void MoveToWindowPoint(int wx, int wy);
  // Moves onto picture pixel (x, y) and waits until the program's pointer is there.
  void MoveAndWait(int x, int y);
  void Press(int button = 1);
  void Release(int button = 1);
  void Click(int button = 1);
  // Presses `key` (xdotool's name) `times` times.
  void Key(const std::string& key, int times = 1);
  void Type(const std::string& text);
  // Drags with the left button from picture pixel (x0, y0) to (x1, y1),
  // releasing once the program has the pointer at (x1, y1) in its drag.
  void Drag(int x0, int y0, int x1, int y1);
  // Drags, waits for the "Save bitmap" box and saves the rectangle as
  // `name`: Tab into the field, the name, Enter (end editing), Enter (Ok).
  void CutAs(int x0, int y0, int x1, int y1, const std::string& name);
  // Clicks "Cancel" in the "Save bitmap" box.
  void ClickCancel();
  // Waits for the error box and closes it with its "Ok" button.
  void CloseTheErrorBox();
  // Moves the pointer off the picture's middle, presses Esc and returns
  // talvex's exit code (-2 when it did not end).
  int Finish();

  // Returns the window's title.
  std::string Title();
  // Returns whether the title comes to contain `text` within a generous time.
  bool TitleSays(const std::string& text);
  // Returns whether the title shows a drag's width x height.
  bool TitleShowsSize();
  // Returns " - x,y", the pointer's position as the title shows it.
  static std::string Position(int x, int y);

  // Takes a screenshot of the X screen; returns whether it could.
  bool Shot(RgbImage& shot) const { return x_->Screenshot(shot); }
  // Returns the colour of window point (wx, wy) in `shot`.
  uint32_t WindowPixel(const RgbImage& shot, int wx, int wy) const;
  // Returns the colour of picture pixel (x, y) (its block's top left) in `shot`.
  uint32_t PicturePixel(const RgbImage& shot, int x, int y) const;
  // Returns the colour that index `i` of the picture's palette shows.
  uint32_t Colour(int i) const { return palette_[i & 15]; }
  // Returns whether the "Save bitmap" box, or the error box, shows now.
  bool DialogShown() const;
  bool ErrorBoxShown() const;

 private:
  std::string binary_;
  std::unique_ptr<XServer> x_;
  std::unique_ptr<BackgroundProcess> talvex_;
  std::string window_;
  int wx_ = 0, wy_ = 0, ww_ = 0, wh_ = 0;
  host::Layout layout_;
  std::array<uint32_t, 16> palette_{};
};

}  // namespace testing_support
