#pragma once

// The size of the 640x480 graphics screen (BIOS mode 12h) and of its rows in
// each plane: one set of figures for the program, the emulated PC and the hosts.

namespace pc {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;
constexpr int kMaxX = kScreenWidth - 1;
constexpr int kMaxY = kScreenHeight - 1;
// The middle of the screen, where the mouse driver puts the pointer on a reset.
constexpr int kScreenCentreX = kScreenWidth / 2;
constexpr int kScreenCentreY = kScreenHeight / 2;
// One plane's bytes per row: eight pixels a byte, leftmost in bit 7.
constexpr int kBytesPerRow = kScreenWidth / 8;
// One plane's bytes that the screen shows.
constexpr int kScreenPlaneBytes = kBytesPerRow * kScreenHeight;

}  // namespace pc
