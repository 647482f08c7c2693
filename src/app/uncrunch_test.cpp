/*
 * Table-driven check of Uncrunch: each Case is decoded on a fresh scripted machine over a screen
 * pre-filled with a marker cell, and the whole text memory is compared with that fill overlaid by
 * the expected CellRuns, reporting only the first differing byte.
 */
#include "app/uncrunch.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"
#include "support/program_run.h"
#include "support/scripted_host.h"

namespace {

using testing_support::RunOnMachine;
using testing_support::ScriptedHost;

// Cells that the decoder leaves alone keep this fill.
constexpr uint8_t kFillChar = 0xB0;
constexpr uint8_t kFillAttr = 0x5A;

// `count` cells from cell index `first` on, all `ch` in `attr`.
struct CellRun {
  int first;
  int count;
  uint8_t ch;
  uint8_t attr;
};

struct Case {
  const char* name;
  std::vector<uint8_t> data;
  int length;  // -1: the whole of `data`
  uint16_t dest;
  std::vector<CellRun> written;  // later runs overwrite earlier ones
};

// Returns the text memory after decoding `c` over a screen filled with the marker.
std::vector<uint8_t> Decode(const Case& c) {
  ScriptedHost host;
  std::vector<uint8_t> text(pc::kTextBytes);
  RunOnMachine(host, [&] {
    pc::TextMemory& mem = pc::Pc().text();
    mem.Fill(kFillAttr);
    for (uint32_t i = 0; i < pc::kTextBytes; i += 2) mem.Poke(i, kFillChar);
    // A length of -1 decodes all of data; a shorter length lets a case keep bytes after it that
    // must not be read.
    uint16_t length = static_cast<uint16_t>(c.length < 0 ? c.data.size() : c.length);
    Uncrunch(c.data.data(), c.dest, length);
    for (uint32_t i = 0; i < pc::kTextBytes; ++i) text[i] = mem.Peek(i);
  });
  return text;
}

// Returns `count` new-line codes followed by `ch`.
std::vector<uint8_t> NewLinesThen(int count, uint8_t ch) {
  // NewLinesThen(30, 'X') moves 30 rows down, past the 25th, so the X lands off the screen and no
  // cell changes.
  std::vector<uint8_t> data(count, 24);
  data.push_back(ch);
  return data;
}

TEST(Uncrunch, DecodesEachCode) {
  // Worked cases: 26 89 'x' fills cells 0 to 89, then 24 steps 160 bytes from line start 0 to cell
  // 80, so 'y' overwrites cell 80; dest 3998 is cell 1999, the last one, so 'B' and the run fall
  // off; 256 blanks from cell 1995 keep only 5.
  const Case cases[] = {
      {"length 0 writes nothing", {0x0F, 0x10, 0x41}, 0, 0, {}},
      {"colours then a character", {0x0F, 0x10, 0x41}, -1, 0, {{0, 1, 0x41, 0x0F}}},
      {"attribute starts black on black", {'x'}, -1, 0, {{0, 1, 'x', 0x00}}},
      {"blank run of 1", {25, 0}, -1, 0, {{0, 1, ' ', 0x00}}},
      {"blank run of 256", {25, 255}, -1, 0, {{0, 256, ' ', 0x00}}},
      {"character run below 32", {26, 2, 0x1D}, -1, 0, {{0, 3, 0x1D, 0x00}}},
      {"character run of 256", {7, 26, 255, 0xDB}, -1, 0, {{0, 256, 0xDB, 0x07}}},
      {"new line counts from the line start, not the write position",
       {26, 89, 'x', 24, 'y'},
       -1,
       0,
       {{0, 90, 'x', 0x00}, {80, 1, 'y', 0x00}}},
      {"new line from a later destination",
       {'a', 24, 24, 'b'},
       -1,
       2 * 10,
       {{10, 1, 'a', 0x00}, {170, 1, 'b', 0x00}}},
      {"background keeps blink",
       {27, 17, 'B', 12, 'C'},
       -1,
       0,
       {{0, 1, 'B', 0x90}, {1, 1, 'C', 0x9C}}},
      {"blink toggles back", {27, 27, 'D'}, -1, 0, {{0, 1, 'D', 0x00}}},
      {"foreground keeps background",
       {20, 12, 'Q', 20, 'R'},
       -1,
       0,
       {{0, 1, 'Q', 0x4C}, {1, 1, 'R', 0x4C}}},
      {"codes 28 to 31 change nothing", {28, 29, 30, 31, 'Z'}, -1, 0, {{0, 1, 'Z', 0x00}}},
      {"blank-run operand past the end", {'A', 25}, -1, 0, {{0, 1, 'A', 0x00}}},
      {"run character past the end", {'A', 26, 5}, -1, 0, {{0, 1, 'A', 0x00}}},
      {"operands beyond Length not read", {'A', 26, 5, 'x'}, 3, 0, {{0, 1, 'A', 0x00}}},
      {"last cell, then off the screen", {'A', 'B', 26, 9, 'C'}, -1, 3998, {{1999, 1, 'A', 0x00}}},
      {"run that leaves the screen", {25, 255}, -1, 3990, {{1995, 5, ' ', 0x00}}},
      {"new lines past the last row", NewLinesThen(30, 'X'), -1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> want(pc::kTextBytes);
    // Expected image: the marker everywhere, then each run in order, so later runs overwrite
    // earlier ones.
    for (uint32_t i = 0; i < pc::kTextBytes; i += 2) {
      want[i] = kFillChar;
      want[i + 1] = kFillAttr;
    }
    for (const CellRun& r : c.written) {
      for (int k = r.first; k < r.first + r.count; ++k) {
        want[2 * k] = r.ch;
        want[2 * k + 1] = r.attr;
      }
    }
    std::vector<uint8_t> got = Decode(c);
    for (uint32_t i = 0; i < pc::kTextBytes; ++i) {
      if (got[i] != want[i]) {
        // Names the cell and whether its character or its attribute byte differs.
        ADD_FAILURE() << "cell " << i / 2 << (i % 2 ? " attribute" : " character") << ": got 0x"
                      << std::hex << int(got[i]) << ", want 0x" << int(want[i]);
        // Stops at the first difference so a failing case reports one line.
        break;
      }
    }
  }
}

}  // namespace
