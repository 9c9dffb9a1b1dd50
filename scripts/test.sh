#!/bin/sh
# Builds everything and runs every test: once in a normal build, once with
# the undefined-behaviour sanitizer, once with the address sanitizer.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh test

run_suite() {
  dir=$1
  shift
  # scripts/run.sh may have made the build folder without the tests.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTS=ON -DTARNWICK_BENCH=ON "$@" >/dev/null
  cmake --build "$dir"
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)")
}

run_suite build
# The Debian package of that build, unpacked and checked, its program run.
deb=$(./scripts/package.sh build)
./scripts/check-package.sh "$deb"
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_suite build-ubsan -DTARNWICK_SANITIZE=undefined
ASAN_OPTIONS=detect_leaks=0:allow_user_segv_handler=1:handle_segv=0:detect_stack_use_after_return=0 \
  run_suite build-asan -DTARNWICK_SANITIZE=address
# Every parser's fuzz target, each for a bounded time (see scripts/fuzz.sh).
./scripts/fuzz.sh
echo "all tests passed"
