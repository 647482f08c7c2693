#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/files/file_system.h"

namespace testing_support {

// A file system that passes everything to another one, failing and watching
// where a test says so: the failure paths of the program, tested without
// hooks in the product.
class FailingFileSystem : public pc::FileSystem {
 public:
  explicit FailingFileSystem(pc::FileSystem& inner) : inner_(inner) {}

  int create_error = 0;            // every Create fails with it
  int write_error = 0;             // a created file's writes fail with it ...
  uint64_t write_error_after = 0;  // ... once it holds this many bytes
  int commit_error = 0;            // every Commit fails with it (nothing is put in place)
  int read_error = 0;              // every Read fails with it
  // Called before each read of an open file.
  std::function<void()> before_read;
  // Called after each write to a created file, with the bytes it holds.
  std::function<void(uint64_t written)> after_write;

  int OpenForReading(const std::string& path, std::unique_ptr<pc::FileReader>* file) override;
  int Create(const std::string& path, std::unique_ptr<pc::FileWriter>* file) override;
  int Erase(const std::string& path) override { return inner_.Erase(path); }
  int LookUp(const std::string& path) override { return inner_.LookUp(path); }
  int List(const std::string& dir, std::vector<std::string>* names) override {
    return inner_.List(dir, names);
  }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }

 private:
  pc::FileSystem& inner_;
};

}  // namespace testing_support
