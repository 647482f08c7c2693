#pragma once

// The host's own files: the file system seam on POSIX files, the one place
// the programs open, create and rename files.

#include <memory>
#include <string>
#include <vector>

#include "pc/files/file_system.h"

namespace os {

using pc::FileReader;
using pc::FileSystem;
using pc::FileWriter;

class RealFileSystem : public FileSystem {
 public:
  int OpenForReading(const std::string& path, std::unique_ptr<FileReader>* file) override;
  int Create(const std::string& path, std::unique_ptr<FileWriter>* file) override;
  int Erase(const std::string& path) override;
  int LookUp(const std::string& path) override;
  int List(const std::string& dir, std::vector<std::string>* names) override;
  std::string CurrentDirectory() override;

  // Returns standard input as a file to read (a regular file among them
  // becomes one that Create refuses).
  std::unique_ptr<FileReader> StandardInput();
  // Returns standard output as a file written directly; its Commit closes it
  // and reports a failed close.
  std::unique_ptr<FileWriter> StandardOutput();
};

// Returns whether `a` and `b` name the same file of the host, however each
// is spelt (another case, "./", a hard or symbolic link): the identity by
// which Create keeps every input from being a target.
bool NameSameFile(const std::string& a, const std::string& b);

// Removes every file being written aside that is not yet in place. Safe to
// call from a signal handler.
void RemoveFilesBeingWritten();

}  // namespace os
