/*
 * Keeps the identities of files this file system opened for reading, each listed once, so that
 * Create can refuse them.
 */
#include "pc/files/file_system.h"

#include <algorithm>

namespace pc {

void FileSystem::NoteRead(const FileIdentity& id) {
  if (!IsRead(id)) read_.push_back(id);
}

bool FileSystem::IsRead(const FileIdentity& id) const {
  return std::find(read_.begin(), read_.end(), id) != read_.end();
}

}  // namespace pc
