/*
 * Script methods queue steps that return true when done. Poll, called by the machine, tries the
 * front step once per poll and drops it when it succeeds. Call wraps an action as a step that is
 * always done, so such steps take one poll each; KeysRead and MouseRead wait on the machine's
 * state. Waiting too long on one step, or polling too long after the script ends, throws
 * ScriptSpent. The host also records text output and graphics opens, and takes a Snapshot of the
 * machine at the end of the program.
 */
#include "support/scripted_host.h"

#include <memory>

#include "os/real_file_system.h"
#include "pc/video/planar_pixel.h"

namespace testing_support {

ScriptedHost& ScriptedHost::Until(std::function<bool(pc::Machine&)> step) {
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedHost& ScriptedHost::Call(std::function<void(pc::Machine&)> check) {
  return Until([check = std::move(check)](pc::Machine& m) {
    check(m);
    return true;
  });
}

void ScriptedHost::PostMouse(pc::Machine& m, int x, int y, uint8_t buttons) {
  // Remembered, so that Move and Buttons can change one and keep the other.
  mouse_x_ = x;
  mouse_y_ = y;
  mouse_buttons_ = buttons;
  m.mouse().Post(x, y, buttons);
}

ScriptedHost& ScriptedHost::Move(int x, int y) {
  // mouse_buttons_ is read when the step runs, not when it is queued, so an earlier Buttons step
  // counts.
  return Call([this, x, y](pc::Machine& m) { PostMouse(m, x, y, mouse_buttons_); });
}

ScriptedHost& ScriptedHost::Buttons(uint8_t state) {
  return Call([this, state](pc::Machine& m) { PostMouse(m, mouse_x_, mouse_y_, state); });
}

ScriptedHost& ScriptedHost::Key(uint8_t byte) {
  return Call([byte](pc::Machine& m) { m.keyboard().Push(byte); });
}

ScriptedHost& ScriptedHost::Keys(const std::string& bytes) {
  for (unsigned char b : bytes) Key(b);
  return *this;
}

ScriptedHost& ScriptedHost::Extended(uint8_t scan) {
  return Call([scan](pc::Machine& m) { m.keyboard().PushExtended(scan); });
}

ScriptedHost& ScriptedHost::Break() {
  return Call([](pc::Machine& m) { m.keyboard().Break(); });
}

ScriptedHost& ScriptedHost::Idle(int polls) {
  // Idle(0) adds no step.
  for (int i = 0; i < polls; ++i) Call([](pc::Machine&) {});
  return *this;
}

ScriptedHost& ScriptedHost::Click(int x, int y) {
  return Call([this, x, y](pc::Machine& m) {
    // All three events are posted at one poll, leaving the buttons released with the pointer at
    // (x, y).
    PostMouse(m, x, y, 0);
    PostMouse(m, x, y, 1);
    PostMouse(m, x, y, 0);
  });
}

ScriptedHost& ScriptedHost::Drag(int x0, int y0, int x1, int y1) {
  // Coordinates are copied in; the mouse state goes through this.
  return Call([=, this](pc::Machine& m) {
    PostMouse(m, x0, y0, 0);
    PostMouse(m, x0, y0, 1);
    PostMouse(m, x1, y1, 1);
    PostMouse(m, x1, y1, 0);
  });
}

ScriptedHost& ScriptedHost::KeysRead() {
  return Until([](pc::Machine& m) { return m.keyboard().empty(); });
}

ScriptedHost& ScriptedHost::MouseRead(int reads) {
  // The reads count from the poll at which the last posted event was taken.
  auto since = std::make_shared<uint64_t>(0);
  // Shared state, because the lambda's captured copies cannot change between polls.
  auto taken = std::make_shared<bool>(false);
  return Until([=](pc::Machine& m) {
    // Events are still queued for the program.
    if (m.mouse().waiting() != 0) return false;
    if (!*taken) {
      *taken = true;
      *since = m.mouse().status_reads();
    }
    // With status_reads at 40 when the last event was taken and reads 3, the step is done at 43.
    return m.mouse().status_reads() >= *since + static_cast<uint64_t>(reads);
  });
}

bool ScriptedHost::OpenGraphics(pc::Machine&) {
  // With no display, the counters stay unchanged.
  if (!display_) return false;
  graphics_open_ = true;
  ++graphics_opened_;
  return true;
}

void ScriptedHost::CloseGraphics(pc::Machine&) { graphics_open_ = false; }

void ScriptedHost::Poll(pc::Machine& m) {
  ++polls_;
  if (steps_.empty()) {
    // spent_polls_ never resets, so after the script ends only grace_polls_ more polls are
    // allowed.
    if (++spent_polls_ > grace_polls_) throw ScriptSpent{};
    return;
  }
  if (steps_.front()(m)) {
    steps_.pop_front();
    // The wait count resets with each step, so each waiting step gets its own grace polls.
    waited_polls_ = 0;
  } else if (++waited_polls_ > grace_polls_) {
    throw ScriptSpent{};  // the program never consumed what the script waits for
  }
}

void ScriptedHost::TextCleared(uint8_t) { ++clears_; }

void ScriptedHost::TextWritten(std::string_view cp437, uint8_t) { output_ += cp437; }

void ScriptedHost::CursorMoved(int, int) {}

void ScriptedHost::TextScreenShown(const pc::TextMemory&) { ++text_screens_; }

void ScriptedHost::ProgramEnding(int code) {
  ended_ = true;
  exit_code_ = code;
  // Without a machine, only the exit code and ended_ are kept.
  if (!pc::HasMachine()) return;
  pc::Machine& m = pc::Pc();
  // Whole planes, beyond the visible screen too.
  end_.planes = AllPlanes(m);
  for (int i = 0; i < 16; ++i) end_.palette[i] = m.vga().palette_register(i);
  for (int i = 0; i < 256; ++i) end_.dac[i] = m.vga().dac(i);
  end_.text.resize(pc::kTextBytes);
  for (uint32_t i = 0; i < pc::kTextBytes; ++i) end_.text[i] = m.text().Peek(i);
  end_.cursor_col = m.text().cursor_col;
  end_.cursor_row = m.text().cursor_row;
  end_.mode = m.vga().mode();
  end_.display_enabled = m.vga().display_enabled();
  end_.mouse_counter = m.mouse().counter();
  end_.heap_blocks = m.heap().blocks_in_use();
  end_.keys_left = m.keyboard().size();
}

int RunOnBareMachine(ScriptedHost& host, const std::function<void()>& body,
                     std::vector<std::string> args, pc::FileSystem* files) {
  // Each run has its own view of the host's files: what one run read, the
  // next may write.
  os::RealFileSystem own;
  // A fresh RealFileSystem is built for each run that is not given files.
  return pc::RunProgram(host, std::move(args), body, files ? *files : own);
}

// Reads from the whole planes kept at the end of the program.
int SnapshotPixel(const Snapshot& s, int x, int y) { return pc::PlanarPixel(s.planes, x, y); }

}  // namespace testing_support
