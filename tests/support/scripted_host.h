#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/machine.h"
#include "pc/video/screen_size.h"
#include "support/screen.h"

namespace testing_support {

// Thrown when the program keeps polling after its script is spent, or while
// a waiting step waits for longer than the grace polls.
struct ScriptSpent {};

// What the machine looked like when the program ended.
struct Snapshot {
  Planes planes;  // the whole of each plane
  std::array<uint8_t, 16> palette{};
  std::array<pc::Rgb6, 256> dac{};
  std::vector<uint8_t> text;  // 4000 bytes of text memory
  int cursor_col = 0, cursor_row = 0;
  uint8_t mode = 0;
  bool display_enabled = true;
  int mouse_counter = 0;
  size_t heap_blocks = 0;
  size_t keys_left = 0;
};

// A host for tests: input comes from a script consumed one step per poll;
// output and the machine's state are kept for inspection. Mouse steps post to
// the mouse driver as the window does; the driver decides when the program
// sees them.
class ScriptedHost : public pc::Host {
 public:
  // Script steps, each applied at one poll.
  ScriptedHost& Move(int x, int y);      // the mouse moves, buttons as they are
  ScriptedHost& Buttons(uint8_t state);  // the buttons change where the mouse is
  ScriptedHost& Key(uint8_t byte);
  ScriptedHost& Keys(const std::string& bytes);  // one step per byte
  ScriptedHost& Extended(uint8_t scan);
  ScriptedHost& Break();
  ScriptedHost& Idle(int polls = 1);  // polls with nothing new
  // Runs `check` on the machine at that point of the script.
  ScriptedHost& Call(std::function<void(pc::Machine&)> check);
  // A left click at (x, y) posted at one poll: move, press, release, as a
  // click quicker than the program's reads.
  ScriptedHost& Click(int x, int y);
  // A left drag posted at one poll: press at (x0, y0), move to (x1, y1), release.
  ScriptedHost& Drag(int x0, int y0, int x1, int y1);
  // Waiting steps: the script goes on once the program has read every key
  // posted, or has been given every mouse event posted and read the mouse
  // `reads` times since.
  ScriptedHost& KeysRead();
  ScriptedHost& MouseRead(int reads = pc::MouseDriver::kReadsPerChange);

  // Options, set before the run.
  void set_display(bool available) { display_ = available; }
  void set_pointing_device(bool present) { pointing_device_ = present; }
  // Polls allowed after the script is spent before the run fails (ScriptSpent).
  void set_grace_polls(int polls) { grace_polls_ = polls; }

  // Results.
  const std::string& output() const { return output_; }  // text written, code page 437
  int clears() const { return clears_; }
  bool graphics_open() const { return graphics_open_; }
  int graphics_opened() const { return graphics_opened_; }
  const Snapshot& end() const { return end_; }
  bool ended() const { return ended_; }
  int exit_code() const { return exit_code_; }
  size_t polls() const { return polls_; }
  bool script_done() const { return steps_.empty(); }
  int text_screens() const { return text_screens_; }

  // pc::Host
  bool OpenGraphics(pc::Machine& machine) override;
  void CloseGraphics(pc::Machine& machine) override;
  bool HasPointingDevice() override { return pointing_device_; }
  void Poll(pc::Machine& machine) override;
  void TextCleared(uint8_t attr) override;
  void TextWritten(std::string_view cp437, uint8_t attr) override;
  void CursorMoved(int col, int row) override;
  void TextScreenShown(const pc::TextMemory& text) override;
  void ProgramEnding(int code) override;

 private:
  // Adds a step that is done when it returns true; it is tried again at each poll until then.
  ScriptedHost& Until(std::function<bool(pc::Machine&)> step);
  // Posts the mouse at (x, y) with `buttons`, as it is now.
  void PostMouse(pc::Machine& m, int x, int y, uint8_t buttons);

  std::deque<std::function<bool(pc::Machine&)>> steps_;
  int mouse_x_ = pc::kScreenCentreX, mouse_y_ = pc::kScreenCentreY;
  uint8_t mouse_buttons_ = 0;
  bool display_ = true;
  bool pointing_device_ = true;
  int grace_polls_ = 100000;
  int spent_polls_ = 0;
  int waited_polls_ = 0;
  size_t polls_ = 0;
  std::string output_;
  int clears_ = 0;
  int text_screens_ = 0;
  bool graphics_open_ = false;
  int graphics_opened_ = 0;
  Snapshot end_;
  bool ended_ = false;
  int exit_code_ = -1;
};

// Runs `body` on a fresh machine shown by `host`, with none of the program's
// start of a run (support/program_run.h has that), its files on `files`
// (nullptr: the host's); returns the exit code.
int RunOnBareMachine(ScriptedHost& host, const std::function<void()>& body,
                     std::vector<std::string> args = {}, pc::FileSystem* files = nullptr);

// Returns the colour index of pixel (x, y) in a snapshot.
int SnapshotPixel(const Snapshot& s, int x, int y);

}  // namespace testing_support
