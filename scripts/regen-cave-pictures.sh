#!/bin/sh
# Writes the cave drawing tests' reference pictures anew from what the
# current code draws. Run it only when a drawing change is meant; look at
# the pictures (tests/game/kavrel/pictures/) before committing them.
set -eu
cd "$(dirname "$0")/.."
cmake --build build --target test_game
KAVREL_WRITE_PICTURES=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ./build/tests/test_game --gtest_filter='CavePictures.*'
