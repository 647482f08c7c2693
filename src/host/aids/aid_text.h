#pragma once

#include <cstdint>
#include <string_view>

#include "host/frame/scaled_blit.h"
#include "pc/video/font8x8.h"

namespace host {

// Window pixels that one character of the window's own text takes, at unit 1.
constexpr int kAidGlyph = pc::kGlyphSize;

// Draws `text` (code page 437) in the built-in 8x8 font with its top left at
// window point (x, y), each font pixel `unit` x `unit` window pixels in
// `colour`; only the set pixels are drawn. Clipped to the target.
void DrawAidText(std::string_view text, int x, int y, int unit, uint32_t colour, const Target& t);

}  // namespace host
