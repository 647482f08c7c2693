#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/files/file_system.h"
#include "pc/files/host_names.h"

namespace pc {

// One listener to what the program does with its files: code outside the PC that names
// the picture or reports a save, without touching the program. Either may be
// empty.
struct FileObserver {
  // A file the program opened for reading: its host path (the first one is the picture).
  std::function<void(const std::string& path)> opened;
  // A file the program created, now in place: its host path, its size in
  // bytes, and whether a file of that name was there before.
  std::function<void(const std::string& path, uint64_t bytes, bool replaced)> created;
  // A file the program could not create: the name it gave, as it gave it.
  std::function<void(const std::string& name)> refused;
};

// The machine's file layer, as DOS gives it to a program's files: the host's
// file system, the table of host names, and a way to keep the window alive
// while a write waits for its reader.
class FileLayer {
 public:
  // `break_while_waiting` polls the host while a device waits and returns
  // whether Ctrl-Break was pressed; empty: nothing ever breaks a wait.
  FileLayer(FileSystem& files, HostNames& names, std::function<bool()> break_while_waiting = {})
      : files_(files), names_(names), break_while_waiting_(std::move(break_while_waiting)) {}

  FileSystem& files() { return files_; }
  HostNames& names() { return names_; }
  // Returns whether Ctrl-Break ends a write that waits for its reader.
  bool BreakWhileWaiting() { return break_while_waiting_ && break_while_waiting_(); }
  // Adds a listener; every listener is told of every file, in the order added.
  void AddObserver(FileObserver observer) { observers_.push_back(std::move(observer)); }
  // Tells the listeners that the program opened `path` for reading.
  void NoteOpened(const std::string& path) const;
  // Tells the listeners that the program's file `path` is in place.
  void NoteCreated(const std::string& path, uint64_t bytes, bool replaced) const;
  // Tells the listeners that the program could not create a file named `name`.
  void NoteRefused(const std::string& name) const;

 private:
  FileSystem& files_;
  HostNames& names_;
  std::function<bool()> break_while_waiting_;
  std::vector<FileObserver> observers_;
};

}  // namespace pc
