#!/bin/sh
# Builds the program and starts it. Installs only what building and running
# need: a build folder made here leaves out the tests and benchmarks, whose
# packages scripts/test.sh installs (and which it switches back on).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF >/dev/null
fi
cmake --build build --target tarnwick
exec ./build/tarnwick "$@"
