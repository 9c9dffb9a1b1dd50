#!/bin/sh
# Builds the game's Debian package and prints its path.
#
#   scripts/package.sh            a build of the program alone in build-package/
#                                 (tests and benchmarks left out)
#   scripts/package.sh FOLDER     packs the build in FOLDER (scripts/test.sh
#                                 packs its normal build)
#
# Install it with "sudo apt install ./build-package/tarnwick_<version>_<arch>.deb".
set -eu
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  ./scripts/install-deps.sh package >&2
  dir=build-package
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF >/dev/null
else
  dir=$1
fi
cmake --build "$dir" >&2
rm -f "$dir"/tarnwick_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$(pwd)/$dir"/tarnwick_*.deb
