/*
 * Loads the VGA's DAC entries and palette registers; both calls halt unless graphics are on.
 */
#include "pc/machine.h"
#include "platform/graph.h"
#include "platform/graph_state.h"

namespace {
constexpr int16_t grError = -11;
}

void SetRGBPalette(int16_t color, int16_t red, int16_t green, int16_t blue) {
  RequireGraphics();
  // An out-of-range index sets grError and changes nothing. Otherwise each component keeps its low
  // 6 bits, so red 70 becomes 6.
  if (color < 0 || color > 255) {
    Graph.Result = grError;
    return;
  }
  pc::Pc().vga().set_dac(
      color, pc::Rgb6{static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                      static_cast<uint8_t>(blue & 63)});
}

void SetAllPalette(const PaletteType& palette) {
  RequireGraphics();
  pc::Vga& vga = pc::Pc().vga();
  // Entries of -1 leave their register unchanged, and any other entry 0 also resets the background
  // colour to 0.
  for (int i = 0; i < 16; ++i)
    if (palette.Colors[i] != -1)
      vga.set_palette_register(i, static_cast<uint8_t>(palette.Colors[i]));
  if (palette.Colors[0] != -1) Graph.BkColor = 0;
}
