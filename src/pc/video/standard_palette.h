#pragma once

// The standard 16 colours of the VGA's 640x480x16 mode, and how a DAC value
// of 6 bits shows as 8 bits.

#include <cstdint>

namespace pc {

// A colour register of the DAC: 6-bit red, green, blue.
struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb6&) const = default;
};

// The standard 16 colours, indices 0..15, 6 bits per component.
inline constexpr Rgb6 kStandardColours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// Returns the 8-bit value a 6-bit DAC component shows as (42 -> 0xAA, 63 -> 0xFF).
constexpr uint8_t Expand6(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

}  // namespace pc
