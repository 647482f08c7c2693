/*
 * Runs the PCX reader on a simulated machine and checks what it leaves behind. PcxReaderTest
 * writes each file into a temporary directory and runs LoadPcx in mode 12h after an optional setup
 * step. It then copies the reader's globals, the VGA map mask, the heap counts and all four planes
 * into an Outcome. Cases cover runs across plane lines, planes, rows and the 64 KB window, chunked
 * reads, the palette, short and missing files, and DecodeBuffer alone with two planes enabled.
 */
#include "picture/pcx_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "pc/machine.h"
#include "support/pcx_encoder.h"
#include "support/program_run.h"
#include "support/screen.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PcxColorTable;
using testing_support::PcxHeader;
using testing_support::RunOnMachine;
using testing_support::ScriptedHost;
using testing_support::WriteFileBytes;

using Bytes = std::vector<uint8_t>;

// What LoadPcx left behind.
struct Outcome {
  bool failed = false;
  uint16_t video_ofs = 0, plane_mask = 0, line_pos = 0, bytes_per_line = 0;
  uint8_t run_count = 0;
  // LoadPcx enables all four planes at its end, so a completed load leaves 0x0F here.
  uint8_t map_mask = 0;
  size_t heap_blocks = 0;
  uint32_t heap_free = 0;
  uint8_t palette[16][3] = {};
  PaletteType colors;
  testing_support::Planes planes;
};

class PcxReaderTest : public ::testing::Test {
 protected:
  std::string Write(const Bytes& bytes) {
    // A counter names the files p0.pcx, p1.pcx and so on, so each case in a loop writes its own
    // file.
    std::string name = std::to_string(files_++);
    name.insert(0, 1, 'p');
    name.append(".pcx");
    std::string path = (dir_ / name).string();
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }

  // Loads `path` on a fresh machine in the 640x480x16 mode; `before` runs
  // first (and may set up the heap or video memory).
  Outcome Load(const std::string& path, const std::function<void()>& before = {}) {
    ScriptedHost host;
    Outcome o;
    int code = RunOnMachine(host, [&] {
      pc::Pc().vga().SetMode(0x12);
      if (before) before();
      LoadPcx(path);
      pc::Machine& m = pc::Pc();
      o.failed = LoadFailed;
      o.video_ofs = VideoOfs;
      o.plane_mask = PlaneMask;
      o.line_pos = LinePos;
      o.run_count = RunCount;
      o.bytes_per_line = BytesPerLine;
      o.map_mask = m.vga().map_mask();
      o.heap_blocks = m.heap().blocks_in_use();
      o.heap_free = m.heap().MemAvail();
      std::memcpy(o.palette, PcxPalette, sizeof o.palette);
      o.colors = PcxColors;
      o.planes = testing_support::AllPlanes(m);
    });
    EXPECT_EQ(code, 0);
    return o;
  }

  testing_support::TempDir temp_;
  const std::filesystem::path dir_ = temp_.path();
  int files_ = 0;
};

PcxColorTable Grey() {
  PcxColorTable t{};
  for (int i = 0; i < 16; ++i) t[i] = {uint8_t(i * 16), uint8_t(i * 16), uint8_t(i * 16)};
  return t;
}

Bytes File(int bytes_per_line, const Bytes& data) {
  Bytes f = PcxHeader(640, 480, bytes_per_line, Grey());
  f.insert(f.end(), data.begin(), data.end());
  return f;
}

// `count` zero bytes as full runs of 63 and a shorter last run.
Bytes Zeros(size_t count) {
  // Zeros(130) gives FFh 00h FFh 00h C4h 00h: C0h | 63 is FFh, the largest count byte.
  Bytes d;
  while (count > 0) {
    size_t n = std::min<size_t>(count, 63);
    d.push_back(static_cast<uint8_t>(0xC0 | n));
    d.push_back(0);
    count -= n;
  }
  return d;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Store {
  int plane;
  uint32_t ofs;
  uint8_t value;
  uint32_t count = 1;  // consecutive copies from ofs
};

// Returns "" when `got` equals `want`, else where they first differ.
std::string FirstDifference(const Bytes& got, const Bytes& want) {
  for (size_t i = 0; i < want.size(); ++i)
    if (got[i] != want[i])
      return "offset " + std::to_string(i) + ": " + std::to_string(got[i]) + " instead of " +
             std::to_string(want[i]);
  return "";
}

struct DecodeCase {
  const char* name;
  int bytes_per_line;
  Bytes data;
  std::vector<Store> stores;  // expected bytes (others stay 0 unless listed)
  uint16_t video_ofs, plane_mask, line_pos;
  uint8_t run_count;
};

TEST_F(PcxReaderTest, DecodesRunsAcrossLinesAndPlanes) {
  // In the pitch-3 row, 12 zeros fill row 0's four plane lines, and after plane 3 the mask returns
  // to 1 with the offset at 3. Then 11h to 13h fill plane 0 at 3 to 5, EndLine steps back 3 for
  // plane 1, and 21h lands at 3, leaving offset 4, mask 2 and position 1.
  const DecodeCase cases[] = {
      {"C0h is an empty run, the next byte a new code",
       4,
       {0xC0, 0xC2, 0x07, 0xC0, 0x05},
       {{0, 0, 7}, {0, 1, 7}, {0, 2, 5}},
       3,
       1,
       3,
       0},
      {"C1h FFh stores one FFh", 4, {0xC1, 0xFF}, {{0, 0, 0xFF}}, 1, 1, 1, 0},
      {"a run continues in the next plane",
       4,
       {0x01, 0x02, 0x03, 0xC3, 0xAA},
       {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 3, 0xAA}, {1, 0, 0xAA}, {1, 1, 0xAA}},
       2,
       2,
       2,
       0},
      {"a run continues from plane 3 into the next scan line",
       2,
       {1, 2, 3, 4, 5, 6, 0xC4, 0x55},
       {{0, 0, 1},
        {0, 1, 2},
        {1, 0, 3},
        {1, 1, 4},
        {2, 0, 5},
        {2, 1, 6},
        {3, 0, 0x55},
        {3, 1, 0x55},
        {0, 2, 0x55},
        {0, 3, 0x55}},
       2,  // plane 0 of scan line 1 is full: plane 1 starts at offset 2
       2,
       0,
       0},
      {"a pitch of 3 puts scan line 1 at offset 3",
       3,
       Cat(Zeros(12), {0x11, 0x12, 0x13, 0x21}),
       {{0, 3, 0x11}, {0, 4, 0x12}, {0, 5, 0x13}, {1, 3, 0x21}},
       4,
       2,
       1,
       0},
      {"a pending count survives the end of the data", 4, {0x09, 0xC5}, {{0, 0, 9}}, 1, 1, 1, 5},
      {"bytes per line 0 ends a plane line every 256 bytes",
       0,
       Cat(Zeros(255), {0xC3, 0x66}),
       {{0, 255, 0x66}, {1, 256, 0x66, 2}},
       258,
       2,
       2,
       0},
      {"past 819 scan lines the offset wraps to the top",
       80,
       Cat(Zeros(819 * 320), {0xFF, 0x5A, 0xD1, 0x5A}),  // runs of 63 and 17
       {{0, 65520, 0x5A, 16}, {0, 0, 0x5A, 64}},
       65520,
       2,
       0,
       0},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = Load(Write(File(c.bytes_per_line, c.data)));
    ASSERT_FALSE(o.failed);
    std::array<Bytes, 4> expected;
    for (auto& p : expected) p.assign(65536, 0);
    for (const Store& s : c.stores)
      for (uint32_t k = 0; k < s.count; ++k) expected[s.plane][s.ofs + k] = s.value;
    for (int p = 0; p < 4; ++p) EXPECT_EQ(FirstDifference(o.planes[p], expected[p]), "") << p;
    EXPECT_EQ(o.video_ofs, c.video_ofs);
    EXPECT_EQ(o.plane_mask, c.plane_mask);
    // With pitch 0, the 256th store wraps the byte position to 0, which equals the pitch. The
    // run's first 66h ends plane 0 at 255, and the other two go to plane 1 at 256 and 257, leaving
    // position 2.
    EXPECT_EQ(o.line_pos, c.line_pos);
    EXPECT_EQ(o.run_count, c.run_count);
    EXPECT_EQ(o.map_mask, 0x0F);
    EXPECT_EQ(o.heap_blocks, 0u);
  }
}

// Byte i of single-byte data: never a count byte, rarely 0.
uint8_t Single(size_t i) { return static_cast<uint8_t>(1 + (i * 7 + i / 320) % 0xBF); }

// Where byte i of single-byte data lands at a pitch of 80.
Store Place(size_t i) {
  // A row is 320 bytes, four plane lines of 80: i = 400 is row 1, plane 1, offset 80. The 16-bit
  // mask follows the reader's wrapping offset.
  size_t line = i / 320, in_line = i % 320;
  return {static_cast<int>(in_line / 80),
          static_cast<uint32_t>((line * 80 + in_line % 80) & 0xFFFF), Single(i)};
}

// LoadPcx asks for 65000 bytes when the file is longer than that, else for all its data; after
// each full chunk it asks for min(left, 65521). So 64872 data bytes are read at once. 64873 get a
// short read that ends the loop, and 130522 need 65000, 65521 and 1.
TEST_F(PcxReaderTest, ReadsTheWholeFileInBufferSizedChunks) {
  struct ChunkCase {
    size_t data;  // data bytes after the header
    const char* name;
  };
  const ChunkCase cases[] = {
      {100, "small file"},
      {64872, "file of 65000 bytes: one read of its data"},
      {64873, "file of 65001 bytes asks 65000, gets 64873"},
      {65000, "file of 65128 bytes: one chunk"},
      {65001, "file of 65129 bytes: chunks of 65000 and 1"},
      {130521, "file of 130649 bytes: chunks of 65000 and 65521"},
      {130522, "file of 130650 bytes: a third chunk of 1"},
      {140000, "file of 140128 bytes"},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes data(c.data);
    for (size_t i = 0; i < c.data; ++i) data[i] = Single(i);
    // The heap holds just one buffer: a second block or a bigger one would end the run.
    Outcome o = Load(Write(File(80, data)), [] { pc::Pc().heap().SetFree(kPcxBufSize); });
    ASSERT_FALSE(o.failed);
    size_t wrong = 0;
    for (size_t i = 0; i < c.data; ++i) {
      Store s = Place(i);
      if (o.planes[s.plane][s.ofs] != s.value && ++wrong < 5)
        ADD_FAILURE() << "byte " << i << " plane " << s.plane << " offset " << s.ofs;
    }
    EXPECT_EQ(wrong, 0u);
    // The byte after the last is where the next store would go, so VideoOfs must equal its offset.
    Store next = Place(c.data);
    EXPECT_EQ(o.planes[next.plane][next.ofs], 0) << "nothing beyond the data";
    EXPECT_EQ(o.video_ofs, next.ofs);
    EXPECT_EQ(o.heap_blocks, 0u);
    EXPECT_EQ(o.heap_free, kPcxBufSize);
  }
}

// 64999 literals and C5h make the 65000-byte first chunk of a 65129-byte file. RunCount carries
// the count 5 into the one-byte second chunk, so 77h is stored five times.
TEST_F(PcxReaderTest, CountByteEndingTheFirstChunkTakesTheNextChunksFirstByte) {
  Bytes data(64999);
  for (size_t i = 0; i < data.size(); ++i) data[i] = Single(i);
  data.push_back(0xC5);  // last byte of the first chunk
  data.push_back(0x77);  // the second chunk
  Outcome o = Load(Write(File(80, data)));
  Store at = Place(64999);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(o.planes[at.plane][at.ofs + k], 0x77) << k;
  EXPECT_EQ(o.planes[at.plane][at.ofs + 5], 0);
  EXPECT_EQ(o.run_count, 0);
}

TEST_F(PcxReaderTest, PaletteIsShiftedToSixBits) {
  PcxColorTable t{};
  for (int i = 0; i < 16; ++i) t[i] = {uint8_t(255 - i), uint8_t(128 + i), uint8_t(3 + 4 * i)};
  Bytes f = PcxHeader(640, 480, 80, t);
  Outcome o = Load(Write(f));
  ASSERT_FALSE(o.failed);
  // Colour 0 is 255, 128, 3, which shift to 63, 32, 0.
  EXPECT_EQ(o.palette[0][0], 63);
  EXPECT_EQ(o.palette[0][1], 32);
  EXPECT_EQ(o.palette[0][2], 0);
  for (int i = 0; i < 16; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(o.palette[i][k], t[i][k] >> 2) << i << "," << k;
    EXPECT_EQ(o.colors.Colors[i], i);
  }
  EXPECT_EQ(o.colors.Size, 16);
  EXPECT_EQ(o.bytes_per_line, 80);
}

TEST_F(PcxReaderTest, ShortFileReadsMissingHeaderBytesAsZero) {
  // 60 cuts into the palette and loses byte 66, 67 keeps byte 66, 127 drops the last header byte,
  // and 128 is a header with no data.
  for (size_t length : {size_t{0}, size_t{60}, size_t{67}, size_t{127}, size_t{128}}) {
    SCOPED_TRACE(length);
    // LoadPcx never checks the first byte, so a file of FFh still loads; with no data after the
    // header, the planes stay zero.
    Bytes f(length, 0xFF);
    Outcome o = Load(Write(f));
    ASSERT_FALSE(o.failed);
    for (int i = 0; i < 16; ++i)
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(o.palette[i][k], 16u + 3 * i + k < length ? 63 : 0) << i << "," << k;
    EXPECT_EQ(o.bytes_per_line, length > 66 ? 255 : 0);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(FirstDifference(o.planes[p], Bytes(65536, 0)), "");
    EXPECT_EQ(o.map_mask, 0x0F);
    EXPECT_EQ(o.heap_blocks, 0u);
  }
}

TEST_F(PcxReaderTest, MissingFileTouchesNothing) {
  std::string missing = (dir_ / "nope.pcx").string();
  // A missing file makes LoadPcx return before StartDecoding and before it takes the heap buffer,
  // so these marks and mask 05h must survive.
  Outcome o = Load(missing, [] {
    pc::Vga& vga = pc::Pc().vga();
    for (int p = 0; p < 4; ++p) vga.plane(p)[100] = static_cast<uint8_t>(0x10 + p);
    pc::PortOut(0x3C4, 2);
    pc::PortOut(0x3C5, 0x05);
    pc::PortOut(0x3C4, 0);  // the sequencer index must stay as it was too
  });
  EXPECT_TRUE(o.failed);
  EXPECT_EQ(o.map_mask, 0x05);
  for (int p = 0; p < 4; ++p) {
    Bytes expected(65536, 0);
    expected[100] = static_cast<uint8_t>(0x10 + p);
    EXPECT_EQ(FirstDifference(o.planes[p], expected), "") << p;
  }
  EXPECT_EQ(o.heap_blocks, 0u);
  EXPECT_EQ(o.heap_free, pc::Heap::kDefaultSize);
}

}  // namespace

namespace {

// DecodeBuffer stores like the video window: into every plane that
// the map mask enables, whatever PlaneMask says.
TEST(PcxDecodeBuffer, StoresIntoEveryEnabledPlane) {
  ScriptedHost host;
  std::array<Bytes, 4> planes;
  RunOnMachine(host, [&] {
    pc::Vga& vga = pc::Pc().vga();
    vga.SetMode(0x12);
    pc::PortOut(0x3C4, 2);
    pc::PortOut(0x3C5, 0x05);
    // The globals are set directly because StartDecoding would write mask 1 and undo the 05h
    // above.
    BytesPerLine = 80;
    PlaneMask = 1;
    uint8_t data[] = {0x11, 0xC2, 0x22, 0xC1};
    PcxBuf = data;
    BufLen = sizeof data;
    DecodeBuffer();
    EXPECT_EQ(RunCount, 1);  // the count byte's value comes with the next buffer
    uint8_t next[] = {0x33, 0x33};
    PcxBuf = next;
    BufLen = sizeof next;
    DecodeBuffer();
    // Cleared before the lambda returns, since PcxBuf points at the lambda's local arrays.
    PcxBuf = nullptr;
    EXPECT_EQ(VideoOfs, 5);
    EXPECT_EQ(RunCount, 0);
    for (int p = 0; p < 4; ++p) planes[p].assign(vga.plane(p), vga.plane(p) + 8);
  });
  const Bytes stored = {0x11, 0x22, 0x22, 0x33, 0x33, 0, 0, 0};
  EXPECT_EQ(planes[0], stored);
  EXPECT_EQ(planes[2], stored);
  EXPECT_EQ(planes[1], Bytes(8, 0));
  EXPECT_EQ(planes[3], Bytes(8, 0));
}

}  // namespace
