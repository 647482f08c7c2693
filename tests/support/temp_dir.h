#pragma once

#include <string>

namespace testing_support {

// A fresh empty folder in the temp directory ("talvex-test-*"), removed with
// everything in it when the object goes, whether the test passed or not.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Returns the folder's path.
  const std::string& path() const { return path_; }
  // Returns the path of `name` inside the folder.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace testing_support
