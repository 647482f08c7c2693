// Packs the help screen's readable source into the byte code that Uncrunch
// decodes, and writes it as a C++ source file.
//
// Usage: pack_help <help_screen.txt> <output.cpp>
//
// The source is UTF-8 text, one line per screen row, 25 rows of at most 80
// cells. Characters are those of code page 437. "{XX}" (two hex digits) sets
// the attribute byte for the characters that follow, until the next "{XX}";
// the attribute is black on black at the start. Lines that start with "#" are
// comments.
//
// The code: 0-15 set the foreground, 16-23 the background, 24 ends a row,
// 25 n writes n+1 blanks, 26 n c writes n+1 cells of c; any other byte from
// 32 up is one cell. Blanks only show their background, so a blank run never
// switches the foreground. Trailing blanks on black are left out: the screen
// is cleared before the data is decoded.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/files/cp437.h"

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr size_t kMaxPacked = 1000;  // a quarter of a full text screen

struct Cell {
  uint8_t ch;
  uint8_t attr;
};

// Returns the value of a hex digit, -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns the code page 437 byte (1-255) whose glyph is the UTF-8 character at
// `i`, moving `i` past it; -1 when the code page has no such glyph.
int Cp437At(const std::string& line, size_t& i) {
  for (int b = 1; b < 256; ++b) {
    std::string glyph = pc::Cp437ToUtf8(std::string(1, static_cast<char>(b)));
    if (line.compare(i, glyph.size(), glyph) == 0) {
      i += glyph.size();
      return b;
    }
  }
  return -1;
}

// Turns one source line into cells; returns false with `error` set on bad input.
bool ParseRow(const std::string& line, uint8_t& attr, std::vector<Cell>& cells,
              std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '{') {
      if (i + 3 >= line.size() || HexDigit(line[i + 1]) < 0 || HexDigit(line[i + 2]) < 0 ||
          line[i + 3] != '}') {
        error = "bad attribute markup";
        return false;
      }
      attr = static_cast<uint8_t>(HexDigit(line[i + 1]) * 16 + HexDigit(line[i + 2]));
      i += 4;
      continue;
    }
    size_t end = line.find('{', i);
    if (end == std::string::npos) end = line.size();
    while (i < end) {
      int b = Cp437At(line, i);
      if (b < 0) {
        error = "character outside code page 437";
        return false;
      }
      cells.push_back({static_cast<uint8_t>(b), attr});
    }
  }
  if (cells.size() > kColumns) {
    error = "row longer than 80 cells";
    return false;
  }
  return true;
}

// Appends the code for one row, ending it with code 24; returns false on an
// attribute the code can't express (blinking).
bool PackRow(std::vector<Cell> cells, uint8_t& cur, std::vector<uint8_t>& out) {
  while (!cells.empty() && cells.back().ch == ' ' && (cells.back().attr & 0x70) == 0)
    cells.pop_back();
  size_t i = 0;
  while (i < cells.size()) {
    Cell c = cells[i];
    if (c.attr & 0x80) return false;
    bool blank = c.ch == ' ';
    size_t n = 1;
    while (i + n < cells.size() && cells[i + n].ch == c.ch &&
           (blank ? (cells[i + n].attr & 0xF0) == (c.attr & 0xF0) : cells[i + n].attr == c.attr))
      ++n;
    if (!blank && (cur & 0x0F) != (c.attr & 0x0F)) {
      out.push_back(c.attr & 0x0F);
      cur = (cur & 0xF0) | (c.attr & 0x0F);
    }
    if ((cur & 0x70) != (c.attr & 0x70)) {
      out.push_back(static_cast<uint8_t>(16 + ((c.attr >> 4) & 7)));
      cur = (cur & 0x8F) | (c.attr & 0x70);
    }
    i += n;
    while (n > 0) {
      size_t k = n > 256 ? 256 : n;
      if (blank && k >= 2) {
        out.insert(out.end(), {25, static_cast<uint8_t>(k - 1)});
      } else if (c.ch < 32 || k >= 4) {
        out.insert(out.end(), {26, static_cast<uint8_t>(k - 1), c.ch});
      } else {
        out.insert(out.end(), k, c.ch);
      }
      n -= k;
    }
  }
  out.push_back(24);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pack_help <help_screen.txt> <output.cpp>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "pack_help: can't read " << argv[1] << "\n";
    return 1;
  }
  std::vector<uint8_t> packed;
  uint8_t markup_attr = 0, decoder_attr = 0;
  int row = 0, line_no = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    std::vector<Cell> cells;
    std::string error;
    if (++row > kRows) error = "more than 25 rows";
    if (error.empty()) ParseRow(line, markup_attr, cells, error);
    if (error.empty() && !PackRow(cells, decoder_attr, packed)) error = "blinking attribute";
    if (!error.empty()) {
      std::cerr << argv[1] << ":" << line_no << ": " << error << "\n";
      return 1;
    }
  }
  if (row != kRows) {
    std::cerr << argv[1] << ": " << row << " rows, expected 25\n";
    return 1;
  }
  if (packed.size() >= kMaxPacked) {
    std::cerr << argv[1] << ": packed to " << packed.size() << " bytes, limit " << kMaxPacked
              << "\n";
    return 1;
  }
  std::ostringstream src;
  src << "// Made by pack_help from data/help_screen.txt.\n"
      << "#include \"app/help_screen.h\"\n\n"
      << "const uint8_t HelpScreen[] = {";
  for (size_t i = 0; i < packed.size(); ++i) {
    src << (i % 16 == 0 ? "\n   " : "") << " " << static_cast<int>(packed[i]) << ",";
  }
  src << "\n};\n\nconst uint16_t HelpScreenLength = sizeof(HelpScreen);\n";
  std::ofstream out(argv[2]);
  out << src.str();
  if (!out.flush()) {
    std::cerr << "pack_help: can't write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
