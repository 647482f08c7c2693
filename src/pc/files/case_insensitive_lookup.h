#pragma once

#include <string>

#include "pc/files/file_system.h"

namespace pc {

// Returns the host path under which the existing file `path` is opened. A DOS
// drive finds a file whatever the case of its name, this file system does not:
// when the directory holds no entry of exactly that name, the one entry whose
// name differs only in the case of ASCII letters is taken. Returns `path`
// itself when it names an entry, when there is no such entry, or when there
// are several (none of them is more right than another).
std::string LookUpCaseInsensitive(FileSystem& files, const std::string& path);

}  // namespace pc
