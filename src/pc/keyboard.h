#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>

namespace pc {

class ConsoleOutput;

// Plain key bytes that the program acts on.
enum KeyByte : uint8_t {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEsc = 27,
};

// Scan codes of the extended keys that the hosts deliver.
enum ScanCode : uint8_t {
  kScanF1 = 59,
  kScanHome = 71,
  kScanUp = 72,
  kScanPgUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPgDn = 81,
  kScanIns = 82,
  kScanDel = 83,
};

// The BIOS keyboard buffer, as bytes in the order ReadKey delivers them:
// an extended key is 0 followed by its scan code.
class Keyboard {
 public:
  // `poll` fetches the host's input before the buffer is looked at; Ctrl-Break
  // is echoed on `console`.
  Keyboard(std::function<void()> poll, ConsoleOutput& console)
      : poll_(std::move(poll)), console_(console) {}

  // Host side: a plain key byte (8 Backspace, 9 Tab, 13 Enter, 27 Esc, text).
  void Push(uint8_t byte) { buffer_.push_back(byte); }
  // Host side: an extended key, 0 then `scan`.
  void PushExtended(uint8_t scan) {
    buffer_.push_back(0);
    buffer_.push_back(scan);
  }
  // Host side: UTF-8 text converted to code page 437; characters it lacks are dropped.
  void PushText(std::string_view utf8);
  // Host side: Ctrl-Break was pressed; the next ReadKey ends the program.
  void Break() { break_ = true; }

  // Returns whether a key waits (polls the host first).
  bool KeyPressed();
  // Returns the next byte, waiting for one; on Ctrl-Break ends the program (EndByBreak).
  uint8_t ReadKey();
  // Ends the program as Ctrl-Break does: writes "^C" and a line end, exit code 255.
  [[noreturn]] void EndByBreak();

  // Returns whether Ctrl-Break was pressed and not yet acted on.
  bool break_pending() const { return break_; }
  bool empty() const { return buffer_.empty(); }
  size_t size() const { return buffer_.size(); }

 private:
  std::function<void()> poll_;
  ConsoleOutput& console_;
  std::deque<uint8_t> buffer_;
  bool break_ = false;
};

}  // namespace pc
