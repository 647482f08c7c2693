#pragma once

// The window's short Compose table.
//
// Xlib's input method reads the locale's whole Compose table when the window
// opens (5,700 lines for UTF-8 locales, most of the window's start-up). The
// program only takes characters that code page 437 has, so the window gives
// Xlib a table of just those sequences, made from the locale's own table at
// build time, where the user has no Compose file of their own.

#include <string>

namespace host {

// The short table, and its source's path below the X locale folder as
// compose.dir names it ("en_US.UTF-8/Compose"); both empty when the build had
// no Compose file.
extern const char kShortComposeTable[];
extern const char kShortComposeSource[];
// The X locale folder the short table was made in.
extern const char kXLocaleDir[];

// Returns whether the user has a Compose file of their own: XCOMPOSEFILE set
// (`compose_file`), or ~/.XCompose or $XDG_CONFIG_HOME/XCompose (default
// ~/.config) present.
bool HasOwnComposeFile(const char* compose_file, const char* home, const char* config_home);

// Returns the path below `locale_dir` of the Compose table that Xlib reads for
// the C library's locale name `locale` (locale.alias, then compose.dir); empty
// when the folder names none.
std::string LocaleComposeTable(const std::string& locale_dir, const std::string& locale);

// Points XCOMPOSEFILE at the short table when the user has no Compose file of
// their own and the locale's own table is the one it was made from; otherwise
// changes nothing. Call before SDL's video starts.
void UseShortComposeTable();

}  // namespace host
