#include "picture/pcx_reader.h"

#include <algorithm>
#include <cstring>

#include "pc/dos_file.h"
#include "pc/machine.h"
#include "pc/registers.h"

uint16_t VideoSeg;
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

// The decoding position, held in locals while a buffer is decoded.
struct Cursor {
  uint16_t ofs;
  uint16_t mask;
  uint8_t pos;
  uint8_t bytes_per_line;
  // The planes that the VGA's map mask enables for window writes.
  uint8_t* planes[4];
  int plane_count;

  void Load() {
    ofs = VideoOfs;
    mask = PlaneMask;
    pos = static_cast<uint8_t>(LinePos);
    bytes_per_line = static_cast<uint8_t>(BytesPerLine);
    EnabledPlanes();
  }

  void Save() const {
    VideoOfs = ofs;
    PlaneMask = mask;
    LinePos = pos;
  }

  void EnabledPlanes() {
    pc::Vga& vga = pc::Pc().vga();
    uint8_t enabled = vga.map_mask();
    plane_count = 0;
    for (int p = 0; p < 4; ++p)
      if (enabled & (1 << p)) planes[plane_count++] = vga.plane(p);
  }

  // The plane line is full: on to the next plane, or to the next row after plane 3.
  void EndLine() {
    mask = static_cast<uint16_t>(mask * 2);
    if (mask <= 8)
      ofs = static_cast<uint16_t>(ofs - bytes_per_line);
    else
      mask = 1;
    pc::DisableInterrupts();
    pc::PortOut(0x3C5, static_cast<uint8_t>(mask));
    pc::EnableInterrupts();
    pos = 0;
    EnabledPlanes();
  }

  void PutByte(uint8_t value) {
    for (int k = 0; k < plane_count; ++k) planes[k][ofs] = value;
    ++ofs;
    if (++pos == bytes_per_line) EndLine();
  }

  // Stores `count` copies of `value`, continuing across plane and scan lines.
  void PutRun(uint8_t value, uint32_t count) {
    while (count > 0) {
      uint32_t line_left = static_cast<uint8_t>(bytes_per_line - pos - 1) + 1u;
      uint32_t window_left = 65536u - ofs;
      uint32_t n = std::min({count, line_left, window_left});
      for (int k = 0; k < plane_count; ++k) std::memset(planes[k] + ofs, value, n);
      ofs = static_cast<uint16_t>(ofs + n);
      pos = static_cast<uint8_t>(pos + n);
      count -= n;
      if (pos == bytes_per_line) EndLine();
    }
  }
};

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
  VideoSeg = pc::kVideoSegment;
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

void DecodeBuffer() {
  Cursor c;
  c.Load();
  uint8_t run = RunCount;
  const uint8_t* p = PcxBuf;
  const uint8_t* end = PcxBuf + BufLen;
  for (; p < end; ++p) {
    uint8_t b = *p;
    if (run > 0) {
      c.PutRun(b, run);
      run = 0;
    } else if (b >= 0xC0) {
      run = static_cast<uint8_t>(b - 0xC0);
    } else {
      c.PutByte(b);
    }
  }
  RunCount = run;
  c.Save();
  if (BufLen > 0) pc::Pc().vga().Touch();
}

void PutRun(uint8_t Value, uint8_t Count) {
  Cursor c;
  c.Load();
  c.PutRun(Value, Count);
  c.Save();
  pc::Pc().vga().Touch();
}

void LoadPcx(const std::string& FileName) {
  pc::DosFile file;
  file.Assign(FileName);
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
  BytesPerLine = header[66];

  VideoOfs = 0;
  pc::PortOut(0x3C4, 0x02);
  PlaneMask = 1;
  pc::PortOut(0x3C5, static_cast<uint8_t>(PlaneMask));

  for (int i = 0; i < 16; ++i) {
    for (int k = 0; k < 3; ++k) PcxPalette[i][k] = header[16 + 3 * i + k] >> 2;
    PcxColors.Colors[i] = static_cast<int8_t>(i);
  }
  PcxColors.Size = 16;

  RunCount = 0;
  LinePos = 0;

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
