#pragma once

// Talvex started from the desktop has no terminal: the few words it writes in
// text mode (the usage, a picture not found, the note on an odd picture) would
// go to a log nobody reads. Then they are shown in a small window as well.

#include <functional>
#include <string>
#include <string_view>

namespace host {

// Where a standard stream leads. kNowhere: /dev/null, a socket (the session's
// log), a closed stream.
enum class StreamKind { kTerminal, kPipe, kFile, kNowhere };

// How the process was started.
struct ProcessStart {
  bool controlling_terminal = false;
  StreamKind out = StreamKind::kNowhere, err = StreamKind::kNowhere;
  bool launched_from_desktop_file = false;  // a launcher said so (GIO_LAUNCHED_DESKTOP_FILE)
};

// Returns whether words on standard output and error would reach nobody: no
// terminal, and neither stream is read by a caller (a pipe, or a file unless a
// desktop launcher started the run: its session log is a file).
bool WordsWouldBeLost(const ProcessStart& start);

// Returns how this process was started.
ProcessStart ThisProcessStart();

// Shows `text` to the user; returns whether it was shown.
using NoticeShow = std::function<bool(std::string_view text)>;

// Shows `text` in a small window with an OK button (SDL's message box: no
// library beyond the SDL Talvex already links) and waits for it to be closed.
bool ShowMessageBox(std::string_view text);

class DesktopNotice {
 public:
  // When the words would be lost, standard output is gathered from here on.
  DesktopNotice();
  // For tests: `wanted` decides, `out` is the descriptor gathered, `show` shows.
  DesktopNotice(bool wanted, int out, NoticeShow show);
  // Hands on what was gathered, if RunEnded did not.
  ~DesktopNotice();
  DesktopNotice(const DesktopNotice&) = delete;
  DesktopNotice& operator=(const DesktopNotice&) = delete;

  // Shows `text` (a line also written to standard error) now, when wanted.
  void Tell(std::string_view text);

  // The run ended with `code`: what it wrote on the gathered output goes on
  // where it was going and, unless the run was interrupted (255), is shown.
  void RunEnded(int code);

 private:
  // Stops gathering; returns what was gathered.
  std::string Release();
  bool wanted_;
  int out_;
  NoticeShow show_;
  int gathered_ = -1;  // the in-memory file standing in for `out_`
  int saved_ = -1;     // where `out_` led before
};

}  // namespace host
