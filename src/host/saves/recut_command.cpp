/*
 * Builds the shell command that cuts a saved clip again, quoting each path so the shell reads it
 * back as one word.
 */
#include "host/saves/recut_command.h"

namespace host {

std::string ShellQuoted(std::string_view word) {
  // A word stays unquoted only when it is non-empty, does not start with '-' (which would read as
  // an option) and uses only the listed characters.
  const bool plain = !word.empty() && word.front() != '-' &&
                     word.find_first_not_of(
                         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                         "._/+,:=@%-") == std::string_view::npos;
  if (plain) return std::string(word);
  std::string quoted = "'";
  // Each quote becomes '\'' (close, escaped quote, reopen). For example, it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string RecutCommand(const SavedCut& cut) {
  return "talvex-clip cut " + ShellQuoted(cut.picture) + " -g " + std::to_string(cut.width) + "x" +
         std::to_string(cut.height) + "+" + std::to_string(cut.x) + "+" + std::to_string(cut.y) +
         " -o " + ShellQuoted(cut.clip);
}

}  // namespace host
