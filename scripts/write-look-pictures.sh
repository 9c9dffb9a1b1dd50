#!/bin/sh
# Paints every look of tests/gui/look/LooksTest.cpp (and the game fonts of
# GameFontsTest.cpp) and stores the pictures
# as the tests' references in tests/gui/look/pictures/. Run it only after a
# change meant to alter how looks paint, and look at the pictures before
# committing them.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target test_gui fonts
TARNWICK_WRITE_LOOK_PICTURES=1 SDL_VIDEODRIVER=offscreen ./build/tests/test_gui --gtest_filter='LooksTest.*:GameFontsTest.*' > /dev/null
ls -l tests/gui/look/pictures/
