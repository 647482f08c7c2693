#include "emulated_picture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/clip_writer.h"
#include "app/run_time.h"
#include "byte_io.h"
#include "dialog/graphics_startup.h"
#include "host/frame.h"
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

// A private folder under $TMPDIR (or /tmp), removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    const char* base = getenv("TMPDIR");
    std::string tmpl =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/talvex-clip-XXXXXX";
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Copies the picture into `dir` under a plain name and runs `body` on a PC
// that shows it as the program does. Returns an empty string, or what went wrong.
std::string OnPicture(const std::string& path, const std::string& dir,
                      const std::function<void()>& body) {
  if (dir.empty()) return "can't make a temporary folder";
  // The reader takes what it needs from the start; a picture never needs more.
  constexpr size_t kMaxPicture = 64u << 20;
  std::vector<uint8_t> bytes;
  std::string failure = ReadWhole(path, kMaxPicture, &bytes);
  if (!failure.empty()) return failure;
  if (bytes.empty()) return (path == "-" ? "standard input" : path) + ": empty file";
  const std::string copy = dir + "/PICTURE.PCX";
  failure = WriteOutput(copy, bytes, false);
  if (!failure.empty()) return failure;

  HeadlessHost host;
  bool done = false;
  try {
    pc::RunProgram(host, {copy}, [&] {
      pc::Pc().set_sync_files(false);  // the files of this run are scratch
      InitRunTime();
      if (InitGraphics(VGA, VGAHi) != 0) return;
      ShowPicture(copy);
      body();
      done = true;
    });
  } catch (const WaitsForInput&) {
  }
  if (!done)
    return (path == "-" ? "standard input" : path) + ": can't be shown" +
           (host.text().empty() ? "" : ": " + host.text());
  return "";
}

}  // namespace

std::string CutClip(const std::string& path, const Rect& rect, std::vector<uint8_t>* bytes) {
  ScratchDir dir;
  const std::string out = dir.path() + "/CUT.CLP";
  const auto x1 = static_cast<int16_t>(rect.x1), y1 = static_cast<int16_t>(rect.y1);
  const auto x2 = static_cast<int16_t>(rect.x2), y2 = static_cast<int16_t>(rect.y2);
  std::string failure = OnPicture(path, dir.path(), [&] {
    // The selection's frame, as the drag leaves it; the writer takes it off.
    SetWriteMode(XORPut);
    SetColor(15);
    Rectangle(x1, y1, x2, y2);
    WriteClip(x1, y1, x2, y2, out);
  });
  if (!failure.empty()) return failure;
  bytes->clear();
  failure = ReadWhole(out, 1u << 30, bytes);
  return failure.empty() ? "" : "the clip could not be written: " + failure;
}

std::string PictureColours(const std::string& path, std::array<uint32_t, 16>* colours) {
  ScratchDir dir;
  return OnPicture(path, dir.path(), [&] { *colours = host::ColourTable(pc::Pc().vga()); });
}

std::array<uint32_t, 16> StandardColours() {
  pc::Vga vga;
  vga.SetMode(0x12);
  return host::ColourTable(vga);
}

}  // namespace clip
