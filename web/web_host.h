#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/aids/window_aids.h"
#include "host/window/machine_watch.h"
#include "host/frame/shown_frame.h"
#include "host/window/window_input.h"
#include "host/window/window_pacer.h"
#include "pc/host.h"
#include "pc/files/memory_file_system.h"
#include "pc/video/screen_size.h"

namespace web {

// The browser page as the emulated PC's host: the page's input events, taken
// from the page's queue, are translated as the window translates SDL's; the
// screen goes to the page's canvas at 640x480 (the page scales it), the
// window title to the page's status line. While the program waits for input
// the run is suspended until the page's next event (page.js), so an idle
// page runs nothing.
class WebHost : public pc::Host {
 public:
  // `files`: the in-memory drive the run's files are on; each clip put in
  // place there is handed to the page.
  explicit WebHost(pc::MemoryFileSystem& files) : files_(files) {}

  // Keeps the magnifier off these screen areas (the program's boxes).
  void KeepAidsClearOf(std::vector<host::ScreenArea> areas) {
    aids_.KeepClearOf(std::move(areas));
  }

  void RunStarting(pc::Machine& machine) override;
  bool OpenGraphics(pc::Machine& machine) override;
  void CloseGraphics(pc::Machine& machine) override;
  bool HasPointingDevice() override { return true; }
  void Poll(pc::Machine& machine) override { Poll(machine, true); }
  void PollWhileDeviceWaits(pc::Machine& machine) override { Poll(machine, false); }
  void TextCleared(uint8_t) override {}
  void TextWritten(std::string_view cp437, uint8_t attr) override;
  void CursorMoved(int, int) override {}
  void TextScreenShown(const pc::TextMemory&) override {}
  void ProgramEnding(int code) override;

 private:
  void Poll(pc::Machine& machine, bool may_wait);
  // Takes the page's queued events and applies what they ask; returns whether any came.
  bool TakeEvents(pc::Machine& machine);
  void Apply(pc::Machine& machine, const std::vector<host::WindowInput>& inputs);
  // Moves the pointer from the keyboard as the real mouse would move it.
  void Nudge(pc::Machine& machine, int dx, int dy);
  // Paints what changed into the frame and hands the changed areas to the canvas.
  void Present(pc::Machine& machine);
  void UpdateStatus(pc::Machine& machine);
  // Hands the clip put in place at `path` to the page, with a preview in the picture's colours.
  void HandOver(pc::Machine& machine, const std::string& path, bool replaced);

  pc::MemoryFileSystem& files_;
  bool open_ = false;
  bool shown_once_ = false;
  bool dirty_ = true;
  bool nudged_ = false;  // the program's pointer is where a nudge put it, not the real one
  host::WindowInputState input_;
  host::WindowAids aids_;
  host::MachineWatch watch_;
  host::WindowPacer pacer_{[] { return Now(); }};
  host::ShownFrame shown_;
  std::vector<uint32_t> frame_ = std::vector<uint32_t>(pc::kScreenPixels);  // XRGB, as the window's
  std::vector<uint8_t> rgba_ =
      std::vector<uint8_t>(pc::kScreenPixels * 4);  // what the canvas takes
  std::string text_;                                // what the program wrote in text mode

  // Returns the page's clock in milliseconds.
  static uint64_t Now();
};

}  // namespace web
