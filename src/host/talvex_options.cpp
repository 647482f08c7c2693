/*
 * Answers the two options the desktop handles itself, `--help` and `--version`, by handing fixed
 * text to the caller's `out` and returning exit code 0. Any other first argument, and an empty
 * list, returns nothing so that the program gets the arguments.
 */
#include "host/talvex_options.h"

namespace host {

namespace {

// The whole help goes out in one call. The test looks for the aids, the save notes and the exit
// codes 0, 1, 203 and 255, each at a line start after two blanks, so rewording those rows breaks
// it.
constexpr std::string_view kHelp =
    R"(Usage: talvex PICTURE    cut clips out of a 640x480 16-colour PCX picture
       talvex -?         the program's help screen
       talvex            the banner and the usage line
       talvex --help     this text
       talvex --version  the version
       talvex --record FILE PICTURE
                         also append to FILE, as each clip is saved, the
                         command that cuts it again: talvex-clip cut
                         PICTURE -g WxH+X+Y -o NAME (replay: sh FILE)
".PCX" is appended to a PICTURE without a 3-letter extension; a picture
named like an option is opened as ./--help.pcx.

Keys and mouse:
  left button drag       select a rectangle; releasing opens "Save bitmap"
  Tab, typing, Enter     name the clip; Enter again presses Ok
  Esc                    leave (while no dialog is open)
  Ctrl+Break             stop at the next key read (exit code 255)

The window's own aids (the program never sees them):
  Ctrl+arrows            move the pointer by 1 pixel (with Shift: 8)
  mouse wheel            magnifier: up 4x, 8x, 16x; down back to off
  Alt+Enter              full screen on and off
  title                  the pointer's position, the selection's size, and
                         for about 4 s after a save "saved NAME, WxH, N bytes"
                         (or "replaced NAME, ..."); while "Save bitmap"
                         is open, how to name the clip
After the run, on a terminal: the clips saved and the commands that cut
them again.
Ctrl+C, SIGTERM or SIGHUP end the run at once (exit code 255), after a save
in progress; closing the window ends it as Esc does.

Exit codes:
  0    every end of Talvex's own: usage, help, picture not found, Esc,
       window closed
  1    graphics could not start (no display)
  2    --record without a file, or its file could not be opened
  203  out of memory
  255  Ctrl+Break, Ctrl+C, SIGTERM, SIGHUP
)";

}  // namespace

std::optional<int> AnswerTalvexOption(const std::vector<std::string>& args,
                                      std::string_view version,
                                      const std::function<void(std::string_view)>& out) {
  // With no arguments nothing is answered, and plain `talvex` runs as the program's own.
  if (args.empty()) return std::nullopt;
  // Only the first argument counts, and only on an exact, case-sensitive match: `--help pic.pcx`
  // is answered, but `pic.pcx --version`, `--HELP` and `--help.pcx` are not.
  if (args[0] == "--help") {
    out(kHelp);
  } else if (args[0] == "--version") {
    out("talvex " + std::string(version) + '\n');
  } else {
    return std::nullopt;
  }
  // Both answered options end the run with exit code 0.
  return 0;
}

}  // namespace host
