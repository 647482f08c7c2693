#include "app/clip_writer.h"

#include "app/image_file.h"
#include "app/message_boxes.h"
#include "mouse/mouse.h"
#include "pc/machine.h"
#include "platform/graph.h"

namespace {

// Writes the 16-bit value low byte first; returns the I/O result.
int WriteWord(uint16_t w) {
  int result = ImageFile.WriteByte(static_cast<uint8_t>(w & 0xFF));
  if (result != 0) return result;
  return ImageFile.WriteByte(static_cast<uint8_t>(w >> 8));
}

}  // namespace

int EncodeRect(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2) {
  // The corners are 16-bit words sorted as unsigned numbers; the position runs
  // in 32 bits so that the last row or column never wraps around.
  const uint32_t left = static_cast<uint16_t>(X1), right = static_cast<uint16_t>(X2);
  const uint32_t top = static_cast<uint16_t>(Y1), bottom = static_cast<uint16_t>(Y2);
  uint32_t x = left, y = top;
  uint16_t pixel = GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
  while (y <= bottom) {
    const uint16_t colour = pixel;
    uint8_t count = 0;
    while (y <= bottom && count < 255 && pixel == colour) {
      ++count;
      if (++x > right) {
        x = left;
        ++y;
      }
      if (y <= bottom) pixel = GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
    int result = ImageFile.WriteByte(static_cast<uint8_t>(colour));
    if (result == 0) result = ImageFile.WriteByte(count);
    if (result != 0) return result;
  }
  return 0;
}

void WriteClip(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, const std::string& Name) {
  MouseHide();
  ImageFile.Assign(pc::Pc().files(), Name);
  if (ImageFile.Rewrite() != 0) {
    ShowWriteError();
    MouseShow();
    return;
  }

  const uint16_t width = static_cast<uint16_t>(X2 - X1 + 1);
  const uint16_t height = static_cast<uint16_t>(Y2 - Y1 + 1);
  int result = WriteWord(width);
  if (result == 0) result = WriteWord(height);
  Rectangle(X1, Y1, X2, Y2);  // the frame comes off
  if (result == 0) result = EncodeRect(X1, Y1, X2, Y2);
  const int closed = ImageFile.Close();
  if (result == 0) result = closed;
  Rectangle(X1, Y1, X2, Y2);  // the frame is back

  if (result != 0) {
    // Leave no truncated clip that looks whole; what was there before stays.
    ImageFile.EraseCreated();
    ShowWriteError();
  }
  MouseShow();
}
