#pragma once

// The picture as Talvex shows it: the program's own start-up, PCX reader and
// clip writer run on an emulated PC without a window.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "os/real_file_system.h"
#include "rect_arg.h"

namespace clip {

// The reader takes what it needs from the start; a picture never needs more.
constexpr size_t kMaxPictureBytes = size_t{64} << 20;

// Loads the picture `path` (`-`: standard input), read through `files`, as the program does and
// writes the clip of `rect` (on the screen) as its save does, into *bytes.
// Returns an empty string, or what went wrong.
std::string CutClip(os::RealFileSystem& files, const std::string& path, const Rect& rect,
                    std::vector<uint8_t>* bytes);

// The same for the picture `picture` (its bytes) read from `path`.
std::string CutClip(const std::string& path, std::vector<uint8_t> picture, const Rect& rect,
                    std::vector<uint8_t>* bytes);

// Loads the picture `path` and returns in *colours the 32-bit RGB colour that
// the window shows for each index 0..15. Returns an empty string, or what went wrong.
std::string PictureColours(os::RealFileSystem& files, const std::string& path,
                           std::array<uint32_t, 16>* colours);

// Returns the colours of indices 0..15 on the standard 16-colour palette.
std::array<uint32_t, 16> StandardColours();

}  // namespace clip
