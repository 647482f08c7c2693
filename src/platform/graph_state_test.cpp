/*
 * Tests the graphics library's state and lifecycle. With graphics off, every drawing call halts
 * with the not-initialized message. InitGraph fails without a registered driver or a display,
 * reads no files, restores the defaults on a repeat call, and graphics belong only to the run that
 * entered them. Each test runs on a fresh machine through RunOnMachine or RunInGraphics, with a
 * ScriptedHost that records console output, how often graphics were opened and the final screen.
 */
#include "platform/graph_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "pc/machine.h"
#include "platform/graph.h"
#include "platform/graph_test_util.h"
#include "support/program_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

namespace {

// This must match RequireGraphics' text byte for byte, CR LF included.
const char kNotInitialized[] = "BGI Error: Graphics not initialized (use InitGraph)\r\n";

struct DrawingCall {
  const char* name;
  std::function<void()> call;
};

// Each call uses on-screen arguments and valid buffers, so a halt can come only from the graphics
// check.
const DrawingCall kDrawingCalls[] = {
    {"PutPixel", [] { PutPixel(1, 1, 4); }},
    {"GetPixel", [] { GetPixel(1, 1); }},
    {"Line", [] { Line(0, 0, 5, 5); }},
    {"LineTo", [] { LineTo(5, 5); }},
    {"Rectangle", [] { Rectangle(0, 0, 5, 5); }},
    {"Bar", [] { Bar(0, 0, 5, 5); }},
    {"OutTextXY", [] { OutTextXY(0, 0, "A"); }},
    {"GetImage",
     [] {
       // An 8x8 image needs 6 + 4 * 1 * 8 = 38 bytes, so 64 leaves room.
       uint8_t buf[64];
       GetImage(0, 0, 7, 7, buf);
     }},
    {"PutImage",
     [] {
       uint8_t buf[64] = {};
       PutImage(0, 0, buf, CopyPut);
     }},
    {"SetRGBPalette", [] { SetRGBPalette(1, 2, 3, 4); }},
    {"SetAllPalette",
     [] {
       // Sixteen zero entries, none of them -1, make a valid palette.
       SetAllPalette(PaletteType{16, {}});
     }},
};

// Registers the driver and enters graphics as the program does.
void EnterGraphics() {
  // The registration must come first, because InitGraph fails without a registered driver.
  RegisterBGIdriver(EgaVgaDriverImage());
  int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
}

// Three ways of having graphics off are crossed with every drawing call. Each case must halt with
// code 1, never return, print the message exactly once and end in mode 3.
TEST(GraphStateTest, DrawingWhileGraphicsAreOffStops) {
  const struct {
    const char* what;
    bool display;
    void (*before)();
  } off[] = {
      {"before InitGraph", true, [] {}},
      {"after CloseGraph", true,
       [] {
         EnterGraphics();
         CloseGraph();
       }},
      {"after InitGraph found no display", false, EnterGraphics},
  };
  for (const auto& o : off)
    for (const auto& c : kDrawingCalls) {
      SCOPED_TRACE(std::string(o.what) + ": " + c.name);
      // A fresh host per case keeps one case's output and end mode out of the next.
      ScriptedHost host;
      host.set_display(o.display);
      bool returned = false;
      int code = RunOnMachine(host, [&] {
        o.before();
        c.call();
        returned = true;
      });
      EXPECT_EQ(code, 1);
      EXPECT_FALSE(returned);
      EXPECT_EQ(host.output(), kNotInitialized);
      EXPECT_EQ(host.end().mode, 3);
    }
}

// The host refuses graphics, so the VGA mode must still be 3 right after the failed InitGraph.
TEST(GraphStateTest, NoDisplayFailsInTextMode) {
  ScriptedHost host;
  host.set_display(false);
  int16_t result = 0;
  uint8_t mode_after = 0;
  RunOnMachine(host, [&] {
    EnterGraphics();
    result = GraphResult();
    mode_after = pc::Pc().vga().mode();
  });
  EXPECT_EQ(result, grNotDetected);
  EXPECT_EQ(mode_after, 3);
  EXPECT_EQ(host.graphics_opened(), 0);
}

TEST(GraphStateTest, InitGraphNeedsRegisteredDriver) {
  ScriptedHost host;
  int16_t result = 0;
  RunOnMachine(host, [&] {
    // A registered font alone does not satisfy InitGraph's driver check.
    RegisterBGIfont(LittFontImage());
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    result = GraphResult();
  });
  // Only the sign is checked; InitGraph reports grFileNotFound here.
  EXPECT_LT(result, 0);
  EXPECT_EQ(host.graphics_opened(), 0);
}

// An empty working directory and a nonexistent path prove that InitGraph uses only the registered
// image and ignores its path argument.
TEST(GraphStateTest, InitGraphReadsNoFile) {
  // An empty working directory and a driver path that does not exist.
  testing_support::TempDir temp;
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(temp.path());
  ScriptedHost host;
  int16_t result = -1;
  RunOnMachine(host, [&] {
    RegisterBGIdriver(EgaVgaDriverImage());
    RegisterBGIfont(LittFontImage());
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "C:\\NOWHERE\\BGI");
    result = GraphResult();
  });
  // The old directory is restored before `temp` goes out of scope and removes its directory.
  std::filesystem::current_path(old);
  EXPECT_EQ(result, grOk);
  EXPECT_EQ(host.graphics_opened(), 1);
}

// For a wrong-kind, garbage, short or null image, registration must return a negative value and
// leave a non-grOk result. InitGraphUnit runs before each case so no earlier state carries over.
TEST(GraphStateTest, RegistrationChecksTheImage) {
  // Sixteen bytes of which only the first five are set.
  const uint8_t garbage[16] = {'M', 'Z', 1, 2, 3};
  const uint8_t short_image[2] = {'T', 0};
  struct Case {
    const char* name;
    std::function<int16_t()> call;
    bool ok;
  } cases[] = {
      {"driver", [] { return RegisterBGIdriver(EgaVgaDriverImage()); }, true},
      {"font", [] { return RegisterBGIfont(LittFontImage()); }, true},
      {"font as driver", [] { return RegisterBGIdriver(LittFontImage()); }, false},
      {"driver as font", [] { return RegisterBGIfont(EgaVgaDriverImage()); }, false},
      {"garbage driver", [&] { return RegisterBGIdriver(garbage); }, false},
      {"short font", [&] { return RegisterBGIfont(short_image); }, false},
      {"null driver", [] { return RegisterBGIdriver(nullptr); }, false},
      {"null font", [] { return RegisterBGIfont(nullptr); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InitGraphUnit();
    int16_t r = c.call();
    EXPECT_EQ(r >= 0, c.ok);
    // GraphResult also clears the result, so each case reads only its own.
    EXPECT_EQ(GraphResult() == grOk, c.ok);
  }
}

// After colour, write mode, fill, screen, palette and position have all been changed, a second
// InitGraph must restore every default without the host opening graphics again.
TEST(GraphStateTest, SecondInitGraphClearsAndRestoresDefaultsWithoutReopening) {
  ScriptedHost host;
  int code = graph_test::RunInGraphics(host, [&] {
    EXPECT_EQ(pc::Pc().vga().mode(), 0x12);
    EXPECT_EQ(GetColor(), 15);
    SetColor(4);
    SetWriteMode(XORPut);
    SetFillStyle(SolidFill, 2);
    Bar(0, 0, 639, 479);
    SetRGBPalette(3, 1, 2, 3);
    PaletteType pal{16, {}};
    SetAllPalette(pal);
    MoveTo(100, 100);

    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(GetColor(), 15);
    EXPECT_EQ(GetWriteMode(), CopyPut);
    EXPECT_EQ(GetBkColor(), 0);
    for (int y : {0, 240, 479})
      for (int x : {0, 320, 639}) EXPECT_EQ(GetPixel(x, y), 0);
    // DAC entry 3 must be back at its default, and palette register 7 must hold 7 again.
    EXPECT_EQ(pc::Pc().vga().dac(3), pc::DefaultDac(3));
    EXPECT_EQ(pc::Pc().vga().palette_register(7), 7);
    // Defaults: the current position is back at the origin, the fill is solid 15.
    LineTo(0, 3);
    EXPECT_EQ(GetPixel(0, 2), 15);
    // A one-pixel bar shows that the fill went back to solid colour 15.
    Bar(10, 10, 10, 10);
    EXPECT_EQ(GetPixel(10, 10), 15);
  });
  EXPECT_EQ(code, 0);
  // Graphics were opened once for the two InitGraph calls and are still open, since CloseGraph
  // never ran.
  EXPECT_EQ(host.graphics_opened(), 1);
  EXPECT_TRUE(host.graphics_open());
}

TEST(GraphStateTest, CloseGraphReturnsToTheEarlierMode) {
  ScriptedHost host;
  int code = graph_test::RunInGraphics(host, [&] {
    PutPixel(0, 0, 15);
    CloseGraph();
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(host.graphics_open());
  EXPECT_EQ(host.end().mode, 3);
  // After CloseGraph the screen is back in mode 3 and its first text cell is blank.
  EXPECT_EQ(host.end().text[0], ' ');
}

// No driver is registered, so the first call fails and the first read clears that failure.
TEST(GraphStateTest, GraphResultResetsAfterReading) {
  ScriptedHost host;
  RunOnMachine(host, [&] {
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    EXPECT_NE(GraphResult(), grOk);
    EXPECT_EQ(GraphResult(), grOk);
  });
}

// A machine that takes over a freed machine's memory does not inherit its
// graphics, even when the library's state is left as the earlier run left it.
// (The allocator hands a freed machine's memory to the next one from the
// third machine in a row on, so graphics are entered on several.)
TEST(GraphStateTest, GraphicsBelongToTheRunThatEnteredThem) {
  ScriptedHost host;
  for (int run = 0; run < 4; ++run) {
    bool on_at_start = true, entered = false;
    testing_support::RunOnBareMachine(host, [&] {
      // Read before InitGraphUnit, so it sees the previous run's state; it must be false because
      // Run holds that earlier run's number.
      on_at_start = GraphicsOn();
      InitGraphUnit();
      RegisterBGIdriver(EgaVgaDriverImage());
      int16_t driver = VGA, mode = VGAHi;
      InitGraph(driver, mode, "");
      entered = GraphicsOn();
    });
    EXPECT_FALSE(on_at_start) << "run " << run;
    EXPECT_TRUE(entered) << "run " << run;
  }
}

TEST(GraphStateTest, InitGraphUnitTurnsGraphicsOff) {
  ScriptedHost host;
  int code = graph_test::RunInGraphics(host, [&] {
    InitGraphUnit();
    // InitGraphUnit zeroed Run, so this call halts with code 1 even though the host's graphics are
    // still open.
    PutPixel(0, 0, 1);
  });
  EXPECT_EQ(code, 1);
}

}  // namespace
