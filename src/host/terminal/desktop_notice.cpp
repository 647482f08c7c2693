/*
 * Decides whether the process's words would reach nobody and, if so, points standard output at an
 * in-memory file for the run. At the end, RunEnded or the destructor reads the gathered bytes,
 * puts the original descriptor back and writes them there. RunEnded also shows them in a message
 * box unless the run was interrupted. Release alone undoes the redirection, and a second call
 * returns empty text because it resets both descriptors to -1.
 */
#include "host/terminal/desktop_notice.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/terminal/write_all.h"

namespace host {

namespace {

// Exit code of an interrupted run, whose words are not shown.
constexpr int kInterrupted = 255;

// Returns where the descriptor `fd` leads.
StreamKind KindOf(int fd) {
  struct stat st;
  // A descriptor that fstat rejects, such as a closed stream, leads nowhere.
  if (::fstat(fd, &st) != 0) return StreamKind::kNowhere;
  // A terminal is checked before the file type; sockets and /dev/null fall through to kNowhere.
  if (::isatty(fd) != 0) return StreamKind::kTerminal;
  if (S_ISFIFO(st.st_mode)) return StreamKind::kPipe;
  if (S_ISREG(st.st_mode)) return StreamKind::kFile;
  return StreamKind::kNowhere;
}

// Returns `text` without the line ends and blanks it ends with.
std::string_view Trimmed(std::string_view text) {
  // Strips trailing newlines, carriage returns and blanks, so text made only of them counts as
  // empty.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  return text;
}

}  // namespace

bool WordsWouldBeLost(const ProcessStart& start) {
  if (start.controlling_terminal) return false;
  for (StreamKind kind : {start.out, start.err}) {
    if (kind == StreamKind::kTerminal || kind == StreamKind::kPipe) return false;
    // A stream counts as read by someone unless it leads nowhere, or it is a file and a desktop
    // launcher started the run. One such stream returns false.
    if (kind == StreamKind::kFile && !start.launched_from_desktop_file) return false;
  }
  return true;
}

ProcessStart ThisProcessStart() {
  ProcessStart start;
  // The open succeeds only with a controlling terminal; O_NOCTTY keeps it from becoming one, and
  // the descriptor is closed at once.
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  start.controlling_terminal = tty >= 0;
  if (tty >= 0) ::close(tty);
  start.out = KindOf(STDOUT_FILENO);
  start.err = KindOf(STDERR_FILENO);
  const char* desktop_file = std::getenv("GIO_LAUNCHED_DESKTOP_FILE");
  // An empty variable counts as unset.
  start.launched_from_desktop_file = desktop_file != nullptr && *desktop_file != '\0';
  return start;
}

bool ShowMessageBox(std::string_view text) {
  const std::string shown(text);
  // No parent window is given, and SDL returns 0 when the box was shown.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Talvex", shown.c_str(), nullptr) ==
         0;
}

DesktopNotice::DesktopNotice()
    : DesktopNotice(WordsWouldBeLost(ThisProcessStart()), STDOUT_FILENO, ShowMessageBox) {}

DesktopNotice::DesktopNotice(bool wanted, int out, NoticeShow show)
    : wanted_(wanted), out_(out), show_(std::move(show)) {
  if (!wanted_) return;
  gathered_ = ::memfd_create("talvex-words", MFD_CLOEXEC);
  // The copy of `out_` is placed at descriptor 3 or above so that it stays clear of the standard
  // streams.
  saved_ = ::fcntl(out_, F_DUPFD_CLOEXEC, 3);
  // Without either, the words go where they went, as they did before.
  if (gathered_ < 0 || saved_ < 0 || ::dup2(gathered_, out_) < 0) Release();
}

DesktopNotice::~DesktopNotice() { WriteAll(out_, Release()); }

void DesktopNotice::Tell(std::string_view text) {
  if (wanted_ && !Trimmed(text).empty()) show_(Trimmed(text));
}

void DesktopNotice::RunEnded(int code) {
  const std::string words = Release();
  WriteAll(out_, words);
  // The words are written back before they are shown, so they reach the log even while the box
  // waits to be closed.
  if (code != kInterrupted) Tell(words);
}

std::string DesktopNotice::Release() {
  std::string words;
  if (gathered_ >= 0) {
    char buffer[4096];
    for (off_t at = 0;;) {
      // Writes through `out_` moved the shared file position to the end, so reading goes by
      // explicit offsets from 0.
      const ssize_t n = ::pread(gathered_, buffer, sizeof buffer, at);
      // An interrupted read is retried; a read of 0 bytes ends the loop.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      words.append(buffer, static_cast<size_t>(n));
      at += n;
    }
    ::close(gathered_);
    gathered_ = -1;
  }
  if (saved_ >= 0) {
    ::dup2(saved_, out_);
    ::close(saved_);
    saved_ = -1;
  }
  return words;
}

}  // namespace host
