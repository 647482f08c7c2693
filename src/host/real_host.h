#pragma once

#include <string>
#include <vector>

#include "host/terminal/terminal.h"
#include "host/window/sdl_window.h"
#include "pc/host.h"

namespace host {

// Notes a Ctrl+C from the terminal, a hang-up or a kill; safe to call from a
// signal handler. The next Poll asks the machine to stop (Machine::AskToStop).
void NoteInterrupt();

// The host of the executable: graphics in the SDL window, text on standard output.
class RealHost : public pc::Host {
 public:
  RealHost();

  // Keeps the window's magnifier off these screen areas (the program's boxes).
  void KeepAidsClearOf(std::vector<ScreenArea> areas) { window_.KeepAidsClearOf(std::move(areas)); }

  // Where the program's Save bitmap box and error box stand (title bands
  // included): the window's title hints at naming a clip while they show.
  void WatchProgramBoxes(const ScreenArea& save, const ScreenArea& error) {
    window_.WatchBoxes(save, error);
  }

  // Returns the rectangle of the drag that opened the Save bitmap box last
  // (screen pixels, corners included).
  const ScreenArea& Saving() const { return window_.Saving(); }

  void RunStarting(pc::Machine& machine) override;
  bool OpenGraphics(pc::Machine& machine) override;
  void CloseGraphics(pc::Machine& machine) override;
  bool HasPointingDevice() override { return true; }
  void Poll(pc::Machine& machine) override;
  void PollWhileDeviceWaits(pc::Machine& machine) override;
  void TextCleared(uint8_t attr) override { terminal_.Cleared(attr); }
  void TextWritten(std::string_view cp437, uint8_t attr) override {
    terminal_.Written(cp437, attr);
  }
  void CursorMoved(int col, int row) override { terminal_.CursorMoved(col, row); }
  void TextScreenShown(const pc::TextMemory& text) override { terminal_.ScreenShown(text); }
  void ProgramEnding(int code) override;

 private:
  Terminal terminal_;
  SdlWindow window_;
  int idle_polls_ = 0;
  std::string told_error_;  // why the window last failed to open, as told on standard error
};

}  // namespace host
