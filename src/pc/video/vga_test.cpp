/*
 * Tests text memory bounds, the VGA's map mask and pixel reads, and the video BIOS's mode set and
 * refresh control. Tests that use port writes or int 10h run inside RunOnBareMachine with a
 * scripted host, whose clear count shows when the terminal was cleared.
 */
#include "pc/video/vga.h"

#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/registers.h"
#include "pc/video/text_memory.h"
#include "support/scripted_host.h"

using testing_support::RunOnBareMachine;
using testing_support::ScriptedHost;

namespace {

TEST(TextMemoryTest, AccessesOutsideTheScreenAreDropped) {
  pc::TextMemory text;
  uint64_t v = text.version();
  // Offsets from just past the end up to the largest 32-bit value: none stores, none reads back,
  // and the version stays put.
  for (uint32_t off : {4000u, 4001u, 65535u, 0xFFFFFFFFu}) {
    text.Poke(off, 0x41);
    EXPECT_EQ(text.Peek(off), 0);
  }
  EXPECT_EQ(text.version(), v);
  // Offset 3999 is the last byte, the attribute of row 24, column 79 (24 * 160 + 79 * 2 + 1).
  text.Poke(3999, 0x1F);
  EXPECT_EQ(text.Attr(24, 79), 0x1F);
  EXPECT_EQ(text.Char(0, 0), ' ');
  EXPECT_EQ(text.Attr(0, 0), 0x07);
}

TEST(VgaTest, MapMaskSelectsThePlanesThatWindowWritesReach) {
  struct Case {
    uint8_t mask;
    uint8_t planes;  // bit p: plane p written
  } cases[] = {{0x0F, 0x0F}, {0x01, 0x01}, {0x05, 0x05}, {0x0A, 0x0A}, {0x00, 0x00}, {0xF3, 0x03}};
  ScriptedHost host;
  RunOnBareMachine(host, [&] {
    pc::Vga& vga = pc::Pc().vga();
    for (const auto& c : cases) {
      SCOPED_TRACE(int(c.mask));
      // The mode set zeroes the planes, so a byte written in one case never shows up in the next.
      vga.SetMode(0x12);
      pc::PortOut(0x3C4, 0x02);
      pc::PortOut(0x3C5, c.mask);
      EXPECT_EQ(vga.map_mask(), c.mask & 0x0F);
      vga.WriteWindow(1234, 0xA5);
      for (int p = 0; p < 4; ++p)
        EXPECT_EQ(vga.plane(p)[1234], (c.planes >> p & 1) ? 0xA5 : 0) << p;
    }
    // Data for another sequencer register leaves the map mask alone.
    pc::PortOut(0x3C4, 0x02);
    pc::PortOut(0x3C5, 0x04);
    pc::PortOut(0x3C4, 0x01);
    pc::PortOut(0x3C5, 0x0F);
    EXPECT_EQ(vga.map_mask(), 0x04);
    // A mode set enables all four planes again.
    vga.SetMode(0x12);
    EXPECT_EQ(vga.map_mask(), 0x0F);
  });
}

TEST(VgaTest, PixelReadsTheFourPlanes) {
  pc::Vga vga;
  vga.SetMode(0x12);
  // Pixel (13, 2): byte 2 * 80 + 1, bit 7 - 5.
  vga.plane(0)[161] = 0x04;
  vga.plane(3)[161] = 0x04;
  EXPECT_EQ(vga.Pixel(13, 2), 9);
  EXPECT_EQ(vga.Pixel(12, 2), 0);
}

TEST(VideoBiosTest, ModeSet) {
  ScriptedHost host;
  RunOnBareMachine(host, [&] {
    pc::Machine& m = pc::Pc();
    m.text().Poke(0, 'Q');
    m.text().cursor_row = 5;
    pc::Registers r;
    const int clears = host.clears();
    r.ax = 0x0012;
    pc::Intr(0x10, r);
    EXPECT_EQ(host.clears(), clears);  // a graphics mode leaves the text screen alone
    EXPECT_TRUE(m.vga().graphics());
    // Palette register 6 points at DAC entry 20, which must hold standard colour 6.
    EXPECT_EQ(m.vga().palette_register(6), 20);
    EXPECT_EQ(m.vga().dac(20), pc::DefaultDac(6));
    m.vga().plane(2)[7] = 0xFF;
    r.ax = 0x0003;
    pc::Intr(0x10, r);
    EXPECT_EQ(m.vga().mode(), 3);
    // Going back to text mode clears the planes too.
    EXPECT_EQ(m.vga().plane(2)[7], 0);
    EXPECT_EQ(m.text().Char(0, 0), ' ');
    EXPECT_EQ(m.text().Attr(0, 0), 0x07);
    EXPECT_EQ(m.text().cursor_row, 0);
    EXPECT_EQ(host.clears(), clears + 1);  // and the terminal is cleared with it
  });
}

TEST(VideoBiosTest, RefreshControlSwitchesTheDisplayAndKeepsMemory) {
  ScriptedHost host;
  RunOnBareMachine(host, [&] {
    pc::Vga& vga = pc::Pc().vga();
    vga.SetMode(0x12);
    vga.plane(1)[50] = 0x3C;
    pc::Registers r;
    r.ax = 0x1201;
    r.bx = 0x0036;
    pc::Intr(0x10, r);
    EXPECT_FALSE(vga.display_enabled());
    // The low byte of AX comes back as 12h when the function is supported.
    EXPECT_EQ(r.ax & 0xFF, 0x12);  // supported
    EXPECT_EQ(vga.plane(1)[50], 0x3C);
    // AL 0 switches the display back on.
    r.ax = 0x1200;
    r.bx = 0x0036;
    pc::Intr(0x10, r);
    EXPECT_TRUE(vga.display_enabled());
    // Another sub-function of 12h does not touch the display.
    r.ax = 0x1201;
    // Only BL 36h is refresh control; BL 10h leaves the display as it was.
    r.bx = 0x0010;
    pc::Intr(0x10, r);
    EXPECT_TRUE(vga.display_enabled());
  });
}

}  // namespace
