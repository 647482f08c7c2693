#pragma once

#include <cstdint>

namespace pc {

// The 16-bit register block passed to and returned from a software interrupt.
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, ds = 0, es = 0, flags = 0;
};

inline uint8_t Lo(uint16_t w) { return static_cast<uint8_t>(w & 0xFF); }
inline uint8_t Hi(uint16_t w) { return static_cast<uint8_t>(w >> 8); }
inline uint16_t Word(uint8_t hi, uint8_t lo) { return static_cast<uint16_t>(hi << 8 | lo); }

// Issues software interrupt `number` (10h video BIOS, 33h mouse driver) with `regs`.
void Intr(uint8_t number, Registers& regs);

// Port output: 3C4h/3C5h reach the VGA sequencer.
void PortOut(uint16_t port, uint8_t value);

// Interrupt masking around a port write; the emulated PC has no interrupts to mask.
inline void DisableInterrupts() {}
inline void EnableInterrupts() {}

}  // namespace pc
