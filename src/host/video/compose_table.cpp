#include "host/video/compose_table.h"

#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace host {

namespace {

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Returns the first column of the line in `file` whose second column is
// `key` (`left` false: the second column of the line whose first is `key`);
// columns are split by blanks, a colon ending the first is dropped. Returns
// empty when no line matches.
std::string LookUp(const std::string& file, const std::string& key, bool left) {
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "re"), std::fclose);
  if (!in) return {};
  char line[1024];
  while (std::fgets(line, sizeof line, in.get())) {
    if (line[0] == '#') continue;
    char first[512], second[512];
    if (std::sscanf(line, "%511s %511s", first, second) != 2) continue;
    size_t length = std::strlen(first);
    if (length > 0 && first[length - 1] == ':') first[length - 1] = 0;
    if ((left ? second : first) == key) return left ? first : second;
  }
  return {};
}

// Returns the C library's name of LC_CTYPE as the environment sets it (as
// SDL's video start-up does for Xlib), leaving the process's locale as it was.
std::string EnvironmentLocale() {
  std::string before = std::setlocale(LC_CTYPE, nullptr);
  const char* chosen = std::setlocale(LC_CTYPE, "");
  std::string name = chosen ? chosen : "";
  std::setlocale(LC_CTYPE, before.c_str());
  return name;
}

}  // namespace

bool HasOwnComposeFile(const char* compose_file, const char* home, const char* config_home) {
  if (compose_file) return true;
  if (home && *home && Exists(std::string(home) + "/.XCompose")) return true;
  std::string config;
  if (config_home && *config_home)
    config = config_home;
  else if (home && *home)
    config = std::string(home) + "/.config";
  return !config.empty() && Exists(config + "/XCompose");
}

std::string LocaleComposeTable(const std::string& locale_dir, const std::string& locale) {
  if (locale.empty()) return {};
  std::string resolved = LookUp(locale_dir + "/locale.alias", locale, false);
  if (resolved.empty()) resolved = locale;
  return LookUp(locale_dir + "/compose.dir", resolved, true);
}

void UseShortComposeTable() {
  if (!*kShortComposeSource || std::getenv("XLOCALEDIR")) return;
  if (HasOwnComposeFile(std::getenv("XCOMPOSEFILE"), std::getenv("HOME"),
                        std::getenv("XDG_CONFIG_HOME")))
    return;
  if (LocaleComposeTable(kXLocaleDir, EnvironmentLocale()) != kShortComposeSource) return;
  // A file that lives as long as the process and needs no folder of its own.
  int fd = ::memfd_create("talvex-compose", MFD_CLOEXEC);
  if (fd < 0) return;
  const size_t size = std::strlen(kShortComposeTable);
  if (::write(fd, kShortComposeTable, size) != static_cast<ssize_t>(size)) {
    ::close(fd);
    return;
  }
  ::setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(fd)).c_str(), 1);
}

}  // namespace host
