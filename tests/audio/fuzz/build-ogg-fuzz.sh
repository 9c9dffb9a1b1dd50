#!/bin/sh
# Builds the Ogg Vorbis fuzz target with clang's libFuzzer and AddressSanitizer
# (UBSan too), makes a seed corpus with sox and oggenc, and runs it.
# Usage: tests/audio/fuzz/build-ogg-fuzz.sh [seconds, default 60] [work folder]
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-/tmp/ogg-fuzz}
mkdir -p "$out/corpus"
cmake -S "$here" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTARNWICK_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
ninja -C "$out/build" ogg_fuzz
for q in -1 4 10; do
  sox -n -r 22050 -c 1 -b 16 "$out/seed.wav" synth 0.2 sine 300 vol 0.5
  oggenc -Q -q $q "$out/seed.wav" -o "$out/corpus/seed$q.ogg"
done
"$out/build/ogg_fuzz" -max_total_time="${1:-60}" -rss_limit_mb=2048 -artifact_prefix="$out/" "$out/corpus"
