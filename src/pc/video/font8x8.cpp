#include "pc/video/font8x8.h"

// The glyphs come from SDL2_gfx's font header, compiled in.
#include <SDL2_gfxPrimitives_font.h>

namespace pc {

const uint8_t* Glyph(uint8_t code) { return gfxPrimitivesFontdata + code * kGlyphSize; }

}  // namespace pc
