// How the built-in archive is scrambled. Shared by the archive reader and
// the packer that builds the archive, so both always agree. Plain C++ on
// bytes: the packer uses no part of the object runtime.
#pragma once
#include <cstddef>
#include <cstdint>

namespace archive_scramble {

// The program rotates every byte right by kRotation bits, then XORs it
// with kKey; the packer applies the inverse.
constexpr unsigned kRotation = 3;
constexpr uint8_t kKey = 0xA7;

constexpr uint8_t unscrambleByte(uint8_t b) {
  uint8_t rotated = uint8_t((b >> kRotation) | (b << (8 - kRotation)));
  return uint8_t(rotated ^ kKey);
}

constexpr uint8_t scrambleByte(uint8_t b) {
  uint8_t mixed = uint8_t(b ^ kKey);
  return uint8_t((mixed << kRotation) | (mixed >> (8 - kRotation)));
}

static_assert(unscrambleByte(scrambleByte(0x5A)) == 0x5A);

inline void scramble(uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; i++) bytes[i] = scrambleByte(bytes[i]);
}

inline void unscramble(uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; i++) bytes[i] = unscrambleByte(bytes[i]);
}

}  // namespace archive_scramble
