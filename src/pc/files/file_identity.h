#pragma once

#include <sys/types.h>

namespace pc {

// Which file an entry names on the host: its device and inode, the same
// however the name is spelt (another case, "./", a hard or symbolic link).
struct FileIdentity {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileIdentity&) const = default;
};

}  // namespace pc
