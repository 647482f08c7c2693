#include "support/scripted_host.h"

#include "app/run_time.h"
#include "app/talvex_main.h"

namespace testing_support {

ScriptedHost& ScriptedHost::Move(int x, int y) {
  steps_.push_back([x, y](pc::Machine& m) { m.mouse().MoveTo(x, y); });
  return *this;
}

ScriptedHost& ScriptedHost::Buttons(uint8_t state) {
  steps_.push_back([state](pc::Machine& m) { m.mouse().set_buttons(state); });
  return *this;
}

ScriptedHost& ScriptedHost::Key(uint8_t byte) {
  steps_.push_back([byte](pc::Machine& m) { m.keyboard().Push(byte); });
  return *this;
}

ScriptedHost& ScriptedHost::Keys(const std::string& bytes) {
  for (unsigned char b : bytes) Key(b);
  return *this;
}

ScriptedHost& ScriptedHost::Extended(uint8_t scan) {
  steps_.push_back([scan](pc::Machine& m) { m.keyboard().PushExtended(scan); });
  return *this;
}

ScriptedHost& ScriptedHost::Break() {
  steps_.push_back([](pc::Machine& m) { m.keyboard().Break(); });
  return *this;
}

ScriptedHost& ScriptedHost::Idle(int polls) {
  for (int i = 0; i < polls; ++i) steps_.push_back([](pc::Machine&) {});
  return *this;
}

ScriptedHost& ScriptedHost::Call(std::function<void(pc::Machine&)> check) {
  steps_.push_back(std::move(check));
  return *this;
}

ScriptedHost& ScriptedHost::Click(int x, int y) { return Move(x, y).Buttons(1).Idle(2).Buttons(0); }

bool ScriptedHost::OpenGraphics(pc::Machine&) {
  if (!display_) return false;
  graphics_open_ = true;
  ++graphics_opened_;
  return true;
}

void ScriptedHost::CloseGraphics(pc::Machine&) { graphics_open_ = false; }

void ScriptedHost::Poll(pc::Machine& m) {
  ++polls_;
  if (steps_.empty()) {
    if (++spent_polls_ > grace_polls_) throw ScriptSpent{};
    return;
  }
  auto step = std::move(steps_.front());
  steps_.pop_front();
  step(m);
}

void ScriptedHost::TextCleared(uint8_t) { ++clears_; }

void ScriptedHost::TextWritten(std::string_view cp437, uint8_t) { output_ += cp437; }

void ScriptedHost::CursorMoved(int, int) {}

void ScriptedHost::TextScreenShown(const pc::TextMemory&) { ++text_screens_; }

void ScriptedHost::ErrorText(std::string_view text) { output_ += text; }

void ScriptedHost::ProgramEnding(int code) {
  ended_ = true;
  exit_code_ = code;
  if (!pc::HasMachine()) return;
  pc::Machine& m = pc::Pc();
  for (int p = 0; p < 4; ++p) end_.planes[p].assign(m.vga().plane(p), m.vga().plane(p) + 65536);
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

int RunOnMachine(ScriptedHost& host, const std::function<void()>& body,
                 std::vector<std::string> args) {
  return pc::RunProgram(host, std::move(args), [&] {
    InitRunTime();
    body();
  });
}

int RunTalvex(ScriptedHost& host, std::vector<std::string> args) {
  return pc::RunProgram(host, std::move(args), [] { TalvexMain(); });
}

int SnapshotPixel(const Snapshot& s, int x, int y) {
  unsigned offset = static_cast<unsigned>(y * 80 + (x >> 3));
  int bit = 7 - (x & 7);
  int c = 0;
  for (int p = 0; p < 4; ++p) c |= ((s.planes[p][offset] >> bit) & 1) << p;
  return c;
}

}  // namespace testing_support
