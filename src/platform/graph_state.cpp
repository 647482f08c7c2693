/*
 * Keeps the graphics library's shared state and implements entering and leaving the VGA graphics
 * mode on the current machine. InitGraph checks the driver and mode, asks the host for graphics
 * once per run, sets the VGA mode and restores the drawing defaults. CloseGraph closes the host
 * side and restores the saved mode through interrupt 0x10. Graphics count as on only while
 * Graph.Run equals the current machine's run number, and RequireGraphics halts with code 1
 * otherwise. Errors go into Graph.Result, which GraphResult reads and clears.
 */
#include "platform/graph_state.h"

#include "pc/machine.h"
#include "pc/program_end.h"
#include "pc/registers.h"
#include "platform/graph.h"

// The one state instance outlives any single machine, so it is its Run field, not the instance
// itself, that decides whether graphics are on.
TGraphState Graph;

namespace {

constexpr int16_t grFileNotFound = -3;
constexpr int16_t grInvalidMode = -10;
// Colours are masked with this value, so it serves as both the highest colour and a 4-bit mask.
constexpr uint16_t kMaxColor = 15;
constexpr uint8_t kVgaHiMode = 0x12;

// The defaults that every successful InitGraph restores.
void ResetDrawingState() {
  Graph.Color = kMaxColor;
  Graph.FillPattern = SolidFill;
  Graph.FillColor = kMaxColor;
  Graph.WriteMode = CopyPut;
  Graph.BkColor = 0;
  Graph.Font = DefaultFont;
  Graph.Direction = HorizDir;
  Graph.CharSize = 1;
  Graph.CurX = 0;
  Graph.CurY = 0;
}

}  // namespace

// Resetting sets Run to 0 and DriverRegistered to false, so graphics go off and a later InitGraph
// fails with grFileNotFound until a driver is registered again.
void InitGraphUnit() { Graph = TGraphState{}; }

// HasMachine is checked before Pc() is reached. The run-number comparison keeps graphics entered
// on a freed machine from counting on a new machine at the same address.
bool GraphicsOn() { return Graph.Run != 0 && pc::HasMachine() && Graph.Run == pc::Pc().run(); }

// The message is written only when a machine exists, but the halt with code 1 happens either way,
// so callers never continue past a failed check.
void RequireGraphics() {
  if (GraphicsOn()) return;
  if (pc::HasMachine())
    pc::Pc().console().Write("BGI Error: Graphics not initialized (use InitGraph)\r\n");
  pc::Halt(1);
}

uint8_t* Plane(int p) { return pc::Pc().vga().plane(p); }

void ScreenTouched() { pc::Pc().vga().Touch(); }

void InitGraph(int16_t& driver, int16_t& mode, const std::string&) {
  // Detection overwrites both driver and mode.
  if (driver == 0) {  // detect: the only adapter is the VGA
    driver = VGA;
    mode = VGAHi;
  }
  if (!Graph.DriverRegistered || driver != VGA) {
    // Nothing is ever loaded from disk: an unregistered driver is a missing file.
    Graph.Result = grFileNotFound;
    return;
  }
  if (mode != VGAHi) {
    Graph.Result = grInvalidMode;
    return;
  }
  pc::Machine& m = pc::Pc();
  // A repeated call while graphics are on skips saving the mode and reopening the host, so
  // SavedMode keeps the mode from before the first call.
  if (!GraphicsOn()) {
    Graph.SavedMode = m.vga().mode();
    // On failure Run stays 0 and the VGA mode is left unchanged.
    if (!m.host().OpenGraphics(m)) {
      Graph.Run = 0;
      Graph.Result = grNotDetected;
      return;
    }
    Graph.Run = m.run();
  }
  m.vga().SetMode(kVgaHiMode);
  ResetDrawingState();
  Graph.Result = grOk;
}

// Errors are not queued: a newer error overwrites an unread one, and reading returns grOk the
// second time.
int16_t GraphResult() {
  int16_t r = Graph.Result;
  Graph.Result = grOk;
  return r;
}

void CloseGraph() {
  if (!GraphicsOn()) return;
  pc::Machine& m = pc::Pc();
  m.host().CloseGraphics(m);
  Graph.Run = 0;
  // AX carries function 0 and the saved mode, the BIOS set-video-mode request.
  pc::Registers r;
  r.ax = pc::Word(0x00, Graph.SavedMode);
  pc::Intr(0x10, r);
}

// Any value other than XORPut is stored as CopyPut.
void SetWriteMode(uint16_t mode) { Graph.WriteMode = (mode == XORPut) ? XORPut : CopyPut; }
uint16_t GetWriteMode() { return Graph.WriteMode; }
// For example, SetColor(20) stores 20 & 15 = 4.
void SetColor(uint16_t color) { Graph.Color = color & kMaxColor; }
uint16_t GetColor() { return Graph.Color; }
void SetFillStyle(uint16_t pattern, uint16_t color) {
  Graph.FillPattern = pattern;
  Graph.FillColor = color & kMaxColor;
}
uint16_t GetBkColor() { return Graph.BkColor; }
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size) {
  Graph.Font = font;
  Graph.Direction = direction;
  Graph.CharSize = size;
}
void MoveTo(int16_t x, int16_t y) {
  Graph.CurX = x;
  Graph.CurY = y;
}
