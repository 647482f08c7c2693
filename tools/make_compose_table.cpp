// Writes the short Compose table of the window as a C++ source file: the
// sequences of an X Compose file whose result code page 437 types.
//
// Usage: make_compose_table <locale-dir> <name> <output.cpp>
// <locale-dir> is the X locale folder (/usr/share/X11/locale) and <name> the
// table's path below it as compose.dir gives it ("en_US.UTF-8/Compose"): the
// window uses the short table only for a locale whose own table this is.
// Without a locale folder (an empty first argument) the table is empty and the
// window keeps the locale's own.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host/x11/compose_filter.h"

namespace {

// Returns `s` as C++ raw string literals of whole lines, none longer than
// about 4 KB (a compiler need not take a literal longer than 64 KiB).
std::string Literal(const std::string& s) {
  std::string out;
  size_t start = 0;
  while (start < s.size()) {
    size_t end = start;
    while (end < s.size() && (end == start || end - start < 4000)) {
      size_t newline = s.find('\n', end);
      end = newline == std::string::npos ? s.size() : newline + 1;
    }
    out += "    R\"compose(" + s.substr(start, end - start) + ")compose\"\n";
    start = end;
  }
  return out.empty() ? "    \"\"\n" : out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_compose_table <locale-dir> <name> <output.cpp>\n";
    return 2;
  }
  std::string table, name;
  if (*argv[1]) {
    const std::string path = std::string(argv[1]) + "/" + argv[2];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "make_compose_table: can't read " << path << "\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    table = host::ShortComposeTable(text.str());
    name = argv[2];
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << "// Made by tools/make_compose_table.cpp; do not edit.\n"
      << "#include \"host/video/compose_table.h\"\n\n"
      << "namespace host {\n\n"
      << "const char kShortComposeTable[] =\n"
      << Literal(table) << "    ;\n"
      << "const char kShortComposeSource[] = \"" << name << "\";\n"
      << "const char kXLocaleDir[] = \"" << (name.empty() ? "" : argv[1]) << "\";\n\n"
      << "}  // namespace host\n";
  return out ? 0 : 1;
}
