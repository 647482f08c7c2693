#pragma once

// Files held in memory: a headless run's picture and clip, and the tests'
// files. Paths are taken from the root folder ("/"), the current folder;
// folders other than the root exist once added.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pc/files/file_system.h"

namespace pc {

class MemoryFileSystem : public FileSystem {
 public:
  // Puts the file `path` with `bytes`; `writable`: whether a create may replace it.
  void Put(const std::string& path, std::vector<uint8_t> bytes, bool writable = true);
  // Adds the folder `path`; `writable`: whether files may be created in it.
  void AddDirectory(const std::string& path, bool writable = true);
  // Returns the bytes of the file `path`, or nullptr when there is none.
  const std::vector<uint8_t>* Find(const std::string& path) const;
  // Returns the names of every file held, sorted (written-aside files are not among them).
  std::vector<std::string> Files() const;

  int OpenForReading(const std::string& path, std::unique_ptr<FileReader>* file) override;
  int Create(const std::string& path, std::unique_ptr<FileWriter>* file) override;
  int Erase(const std::string& path) override;
  int LookUp(const std::string& path) override;
  int List(const std::string& dir, std::vector<std::string>* names) override;
  std::string CurrentDirectory() override { return "/"; }

 private:
  struct Entry {
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // null for a folder
    FileIdentity id;
    bool writable = true;
  };
  class Writer;
  // Returns `path` absolute, "." and ".." resolved.
  static std::string Normal(const std::string& path);
  // Puts the finished file `bytes` at `path`, a new file in the file system's eyes.
  void Commit(const std::string& path, std::vector<uint8_t> bytes);
  std::map<std::string, Entry> entries_;
  ino_t next_ino_ = 1;
};

}  // namespace pc
