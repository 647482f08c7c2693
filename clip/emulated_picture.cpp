#include "emulated_picture.h"

#include <functional>

#include "app/clip_writer.h"
#include "app/run_time.h"
#include "dialog/graphics_startup.h"
#include "host/frame/frame.h"
#include "os/tool_files.h"
#include "pc/files/memory_file_system.h"
#include "pc/host.h"
#include "pc/machine.h"
#include "picture/picture_display.h"
#include "platform/graph.h"

namespace clip {

namespace {

// Thrown when the program waits for input that never comes (a message box).
struct WaitsForInput {};

// A PC with no window and no user: graphics "open", no input ever arrives.
class HeadlessHost : public pc::Host {
 public:
  bool OpenGraphics(pc::Machine&) override { return true; }
  void CloseGraphics(pc::Machine&) override {}
  bool HasPointingDevice() override { return true; }
  void Poll(pc::Machine&) override {
    if (++polls_ > kMaxPolls) throw WaitsForInput{};
  }
  void TextCleared(uint8_t) override {}
  void TextWritten(std::string_view cp437, uint8_t) override { text_ += cp437; }
  void CursorMoved(int, int) override {}
  void TextScreenShown(const pc::TextMemory&) override {}
  void ProgramEnding(int) override {}

  const std::string& text() const { return text_; }

 private:
  static constexpr int kMaxPolls = 100000;
  int polls_ = 0;
  std::string text_;
};

// The picture's and the clip's names on the run's own files.
constexpr char kPicture[] = "PICTURE.PCX";
constexpr char kClip[] = "CUT.CLP";

// Puts the picture `bytes` (read from `path`) into `memory` and runs `body`
// on a PC that shows it as the program does, its files in `memory`. Returns
// an empty string, or what went wrong.
std::string OnPicture(const std::string& path, std::vector<uint8_t> bytes,
                      pc::MemoryFileSystem& memory, const std::function<void()>& body) {
  if (bytes.empty()) return (path == "-" ? "standard input" : path) + ": empty file";
  memory.Put(kPicture, std::move(bytes));

  HeadlessHost host;
  bool done = false;
  try {
    pc::RunProgram(
        host, {kPicture},
        [&] {
          InitRunTime();
          if (InitGraphics(VGA, VGAHi) != 0) return;
          ShowPicture(kPicture);
          body();
          done = true;
        },
        memory);
  } catch (const WaitsForInput&) {
  }
  if (!done)
    return (path == "-" ? "standard input" : path) + ": can't be shown" +
           (host.text().empty() ? "" : ": " + host.text());
  return "";
}

// Reads the picture `path` and runs `body` on it as OnPicture does.
std::string OnPicture(os::RealFileSystem& files, const std::string& path,
                      pc::MemoryFileSystem& memory, const std::function<void()>& body) {
  std::vector<uint8_t> bytes;
  std::string failure = ReadWhole(files, path, kMaxPictureBytes, &bytes);
  if (!failure.empty()) return failure;
  return OnPicture(path, std::move(bytes), memory, body);
}

}  // namespace

std::string CutClip(os::RealFileSystem& files, const std::string& path, const Rect& rect,
                    std::vector<uint8_t>* bytes) {
  std::vector<uint8_t> picture;
  std::string failure = ReadWhole(files, path, kMaxPictureBytes, &picture);
  if (!failure.empty()) return failure;
  return CutClip(path, std::move(picture), rect, bytes);
}

std::string CutClip(const std::string& path, std::vector<uint8_t> picture, const Rect& rect,
                    std::vector<uint8_t>* bytes) {
  pc::MemoryFileSystem memory;
  const auto x1 = static_cast<int16_t>(rect.x1), y1 = static_cast<int16_t>(rect.y1);
  const auto x2 = static_cast<int16_t>(rect.x2), y2 = static_cast<int16_t>(rect.y2);
  std::string failure = OnPicture(path, std::move(picture), memory, [&] {
    // The selection's frame, as the drag leaves it; the writer takes it off.
    SetWriteMode(XORPut);
    SetColor(15);
    Rectangle(x1, y1, x2, y2);
    WriteClip(x1, y1, x2, y2, kClip);
  });
  if (!failure.empty()) return failure;
  const std::vector<uint8_t>* clip = memory.Find(kClip);
  if (!clip) return "the clip could not be written";
  *bytes = *clip;
  return "";
}

std::string PictureColours(os::RealFileSystem& files, const std::string& path,
                           std::array<uint32_t, 16>* colours) {
  pc::MemoryFileSystem memory;
  return OnPicture(files, path, memory, [&] { *colours = host::ColourTable(pc::Pc().vga()); });
}

std::array<uint32_t, 16> StandardColours() {
  pc::Vga vga;
  vga.SetMode(0x12);
  return host::ColourTable(vga);
}

}  // namespace clip
