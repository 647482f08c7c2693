#include "picture/pcx_reader.h"

#include <algorithm>
#include <cstring>

#include "pc/files/dos_file.h"
#include "pc/machine.h"
#include "pc/registers.h"

uint8_t* PcxBuf;
uint16_t BufLen;
uint16_t BytesPerLine;
uint16_t VideoOfs;
uint16_t PlaneMask;
uint16_t LinePos;
uint8_t RunCount;
bool LoadFailed;
uint8_t PcxPalette[16][3];
PaletteType PcxColors;

namespace {

constexpr int kHeaderSize = 128;
constexpr int32_t kFirstChunk = 65000;

// The planes that the VGA's map mask enables for window writes.
struct WrittenPlanes {
  uint8_t* plane[4];
  int count;
};

WrittenPlanes EnabledPlanes() {
  pc::Vga& vga = pc::Pc().vga();
  uint8_t enabled = vga.map_mask();
  WrittenPlanes planes{};
  for (int p = 0; p < 4; ++p)
    if (enabled & (1 << p)) planes.plane[planes.count++] = vga.plane(p);
  return planes;
}

// The decoding position, held in locals while a buffer is decoded.
struct Cursor {
  uint16_t ofs;
  uint16_t mask;
  uint8_t pos;
  uint8_t bytes_per_line;
  WrittenPlanes planes;
};

Cursor LoadCursor() {
  return Cursor{VideoOfs, PlaneMask, static_cast<uint8_t>(LinePos),
                static_cast<uint8_t>(BytesPerLine), EnabledPlanes()};
}

void SaveCursor(const Cursor& c) {
  VideoOfs = c.ofs;
  PlaneMask = c.mask;
  LinePos = c.pos;
}

// The plane line is full: on to the next plane, or to the next row after plane 3.
inline void EndLine(Cursor& c) {
  c.mask = static_cast<uint16_t>(c.mask * 2);
  if (c.mask <= 8)
    c.ofs = static_cast<uint16_t>(c.ofs - c.bytes_per_line);
  else
    c.mask = 1;
  pc::DisableInterrupts();
  pc::PortOut(0x3C5, static_cast<uint8_t>(c.mask));
  pc::EnableInterrupts();
  c.pos = 0;
  c.planes = EnabledPlanes();
}

inline void StoreByte(Cursor& c, uint8_t value) {
  if (c.planes.count == 1) {
    c.planes.plane[0][c.ofs] = value;
  } else {
    for (int k = 0; k < c.planes.count; ++k) c.planes.plane[k][c.ofs] = value;
  }
  ++c.ofs;
  if (++c.pos == c.bytes_per_line) EndLine(c);
}

// Stores `count` copies of `value`, continuing across plane and scan lines.
inline void StoreRun(Cursor& c, uint8_t value, uint32_t count) {
  while (count > 0) {
    // The line position is a byte, so bytes per line 0 ends a line after 256 stores.
    uint32_t line_left = static_cast<uint8_t>(c.bytes_per_line - c.pos - 1) + 1u;
    uint32_t window_left = 65536u - c.ofs;
    uint32_t n = std::min({count, line_left, window_left});
    for (int k = 0; k < c.planes.count; ++k) std::memset(c.planes.plane[k] + c.ofs, value, n);
    c.ofs = static_cast<uint16_t>(c.ofs + n);
    c.pos = static_cast<uint8_t>(c.pos + n);
    count -= n;
    if (c.pos == c.bytes_per_line) EndLine(c);
  }
}

// Reads up to `count` bytes of `file` into PcxBuf and decodes them; returns the count read.
uint16_t ReadAndDecode(pc::DosFile& file, uint16_t count) {
  uint16_t got = 0;
  file.BlockRead(PcxBuf, count, &got);
  BufLen = got;
  DecodeBuffer();
  return got;
}

}  // namespace

void InitPcxReader() {
  PcxBuf = nullptr;
  BufLen = 0;
  BytesPerLine = 0;
  VideoOfs = 0;
  PlaneMask = 0;
  LinePos = 0;
  RunCount = 0;
  LoadFailed = false;
  std::memset(PcxPalette, 0, sizeof PcxPalette);
  PcxColors = PaletteType{};
}

void StartDecoding(uint16_t bytes_per_line) {
  BytesPerLine = bytes_per_line;
  VideoOfs = 0;
  pc::PortOut(0x3C4, 0x02);
  PlaneMask = 1;
  pc::PortOut(0x3C5, static_cast<uint8_t>(PlaneMask));
  RunCount = 0;
  LinePos = 0;
}

void DecodeBuffer() {
  Cursor c = LoadCursor();
  uint8_t run = RunCount;
  const uint8_t* p = PcxBuf;
  const uint8_t* end = PcxBuf + BufLen;
  for (; p < end; ++p) {
    uint8_t b = *p;
    if (run > 1 || c.planes.count != 1) {
      if (run > 0) {
        StoreRun(c, b, run);
        run = 0;
      } else if (b >= 0xC0) {
        run = static_cast<uint8_t>(b - 0xC0);
      } else {
        StoreByte(c, b);
      }
      continue;
    }
    // No run or a run of one, into one plane: at most one byte to store.
    // Detailed pictures mix literals and count bytes at random, so this
    // path decides with arithmetic rather than branches.
    uint8_t count = run | (b < 0xC0);                // 1: store b; 0: b is a count byte
    uint8_t keep = static_cast<uint8_t>(count - 1);  // FFh when nothing is stored
    run = static_cast<uint8_t>((b - 0xC0) & keep);
    uint8_t* at = c.planes.plane[0] + c.ofs;
    *at = static_cast<uint8_t>((*at & keep) | (b & ~keep));
    c.ofs = static_cast<uint16_t>(c.ofs + count);
    c.pos = static_cast<uint8_t>(c.pos + count);
    if (count & (c.pos == c.bytes_per_line)) EndLine(c);
  }
  RunCount = run;
  SaveCursor(c);
  if (BufLen > 0) pc::Pc().vga().Touch();
}

void LoadPcx(const std::string& FileName) {
  pc::DosFile file;
  file.Assign(pc::Pc().files(), FileName);
  int result = file.Reset();
  int32_t size = result == pc::kIoOk ? file.FileSize() : -1;
  LoadFailed = result != pc::kIoOk || size < 0;
  if (LoadFailed) return;

  pc::Heap& heap = pc::Pc().heap();
  PcxBuf = static_cast<uint8_t*>(heap.GetMem(kPcxBufSize));

  // A file shorter than the header reads as zeros where it has no bytes.
  uint8_t header[kHeaderSize] = {};
  uint16_t got = 0;
  file.BlockRead(PcxBuf, kHeaderSize, &got);
  std::memcpy(header, PcxBuf, got);
  StartDecoding(header[66]);

  for (int i = 0; i < 16; ++i) {
    for (int k = 0; k < 3; ++k) PcxPalette[i][k] = header[16 + 3 * i + k] >> 2;
    PcxColors.Colors[i] = static_cast<int8_t>(i);
  }
  PcxColors.Size = 16;

  // The data in chunks that fit the buffer: 65000 bytes first, then up to
  // a full buffer each until the file's size is used up or the file ends.
  int32_t left = size - kHeaderSize;
  int32_t chunk = size > kFirstChunk ? kFirstChunk : left;
  while (left > 0 && chunk > 0) {
    uint16_t read = ReadAndDecode(file, static_cast<uint16_t>(chunk));
    if (read < chunk) break;
    left -= chunk;
    chunk = std::min<int32_t>(left, kPcxBufSize);
  }

  file.Close();
  pc::PortOut(0x3C5, 0x0F);
  heap.FreeMem(PcxBuf, kPcxBufSize);
  PcxBuf = nullptr;
}
