// The fixed numbers of the per-user files: the trailer constants of the
// profile store and of the high-score table, and the generator that makes
// the profile store's keystream. Changing any of them makes every stored
// file unreadable, so they live here, once.
#pragma once
#include <cstdint>

#include "runtime/J.h"

struct sp_UserFormat {
  // XORed into the CRC-32 trailer of "Users" and of every "Game" file.
  static constexpr jint usersTrailerXor = jint(0x5A17C3E9u);
  // XORed into the Adler-32 trailer of "HighScores".
  static constexpr jint highScoresTrailerXor = jint(0x3C6EF372u);
  // The keystream generator: x = x * multiplier + increment (mod 2^32).
  static constexpr uint32_t keyMultiplier = 1664525u;
  static constexpr uint32_t keyIncrement = 1013904223u;
  static constexpr jint keystreamLength = 256;
};
