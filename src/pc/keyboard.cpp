/*
 * Buffers key bytes for the program and polls the host whenever the buffer is empty or asked
 * about.
 */
#include "pc/keyboard.h"

#include "pc/files/cp437.h"
#include "pc/program_end.h"
#include "pc/video/console_output.h"

namespace pc {

void Keyboard::PushText(std::string_view utf8) {
  for (uint8_t b : Utf8ToCp437(utf8)) buffer_.push_back(b);
}

bool Keyboard::KeyPressed() {
  poll_();
  return !buffer_.empty() || break_;
}

uint8_t Keyboard::ReadKey() {
  while (buffer_.empty() && !break_) poll_();
  if (break_) {
    break_ = false;
    // EndByBreak does not return, so the empty buffer is never read.
    EndByBreak();
  }
  uint8_t b = buffer_.front();
  buffer_.pop_front();
  return b;
}

void Keyboard::EndByBreak() {
  console_.Write("^C\r\n");
  Halt(255);
}

}  // namespace pc
