#!/bin/sh
# Builds the image decoder fuzz targets (libFuzzer + AddressSanitizer, clang)
# into build-fuzz and runs each for FUZZ_SECONDS seconds (default 60), seeded
# with small pictures made by cjpeg and ImageMagick. Fails on any finding.
#
# The targets link a static library of the runtime, the class library, os/
# and platform/image/, so only the objects the decoders need are pulled in.
# A source file elsewhere in those folders that clang cannot compile is left
# out with a note; the link then says whether it was needed.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-fuzz
seconds=${FUZZ_SECONDS:-60}
jobs=$(nproc)
CXX=${FUZZ_CXX:-clang++-14}
mkdir -p "$out/obj" "$out/seeds" "$out/corpus"

flags="-std=c++20 -g -O1 -fno-omit-frame-pointer -fnon-call-exceptions -fsanitize=address,fuzzer-no-link -I$root \
  -DGC_THREADS $(pkg-config --cflags sdl2 freetype2 fontconfig bdw-gc)"
libs="$(pkg-config --libs sdl2 freetype2 fontconfig bdw-gc) -lz -lpthread -ldl"

# ---- the support library ----------------------------------------------------
sources=$( (ls runtime/*.cpp; find os lib platform/image -name '*.cpp') | sort)
stamp=$out/obj/.headers
newest_header=$(find runtime os lib platform -name '*.h' -newer "$stamp" 2>/dev/null | head -1 || true)
[ -e "$stamp" ] || newest_header=all
export CXX flags out newest_header
echo "$sources" | xargs -P "$jobs" -I{} sh -c '
  src={}; obj=$out/obj/$(echo "$src" | tr / _).o
  if [ -n "$newest_header" ] || [ ! -e "$obj" ] || [ "$src" -nt "$obj" ]; then
    $CXX $flags -c "$src" -o "$obj" 2>"$obj.log" || { echo "fuzz.sh: left out $src (does not compile with $CXX)"; rm -f "$obj"; }
  fi'
touch "$stamp"
rm -f "$out/libsupport.a"
ar rcs "$out/libsupport.a" "$out"/obj/*.o

# ---- seeds ------------------------------------------------------------------
magick=convert
[ -x /usr/bin/convert ] && magick=/usr/bin/convert
seeds=$out/seeds
mkdir -p "$seeds/jpeg" "$seeds/gif" "$seeds/png"
src=$seeds/source.ppm
$magick -seed 3 -size 33x21 plasma:fractal -depth 8 "$src"
n=0
for options in "-baseline" "-sample 2x2" "-sample 2x1" "-sample 1x2" "-grayscale" "-progressive" \
  "-progressive -grayscale" "-restart 1B -sample 2x2" "-optimize" "-progressive -restart 2B"; do
  n=$((n + 1))
  cjpeg $options -outfile "$seeds/jpeg/seed$n.jpg" "$src"
done
$magick -delay 5 -size 24x16 xc:red -seed 2 plasma:fractal -page +3+2 -size 6x5 xc:green -loop 0 "$seeds/gif/anim.gif"
$magick -seed 5 -size 29x17 plasma:fractal -interlace GIF "$seeds/gif/interlaced.gif"
$magick -size 20x10 xc:none -fill red -draw 'rectangle 2,2 10,7' "$seeds/gif/transparent.gif"
$magick -size 12x12 xc:red -dispose Previous -page +2+2 -size 4x4 xc:green -dispose Background \
  -page +6+6 -size 3x3 xc:blue "$seeds/gif/disposal.gif"
plasma="-seed 4 -size 23x13 plasma:fractal -depth 8"
for d in 1 2 4 8; do
  $magick $plasma -colorspace Gray -depth $d -define png:color-type=0 -define png:bit-depth=$d "$seeds/png/grey$d.png"
done
for c in 2 4 16 200; do
  $magick $plasma +dither -colors $c -type Palette -define png:exclude-chunks=bKGD "$seeds/png/palette$c.png"
done
ramp="( -size 23x13 gradient:white-black ) -alpha off -compose CopyOpacity -composite"
$magick $plasma -define png:color-type=2 "$seeds/png/rgb.png"
$magick $plasma -colorspace Gray $ramp -depth 8 -define png:color-type=4 "$seeds/png/greyalpha.png"
$magick $plasma $ramp -depth 8 -define png:color-type=6 "$seeds/png/rgba.png"

# ---- targets ----------------------------------------------------------------
status=0
for kind in Jpeg Gif Png; do
  target=$out/${kind}DecoderFuzz
  $CXX $flags -fsanitize=address,fuzzer "tests/platform/image/fuzz/${kind}DecoderFuzz.cpp" \
    "$out/libsupport.a" $libs -o "$target"
  lower=$(echo "$kind" | tr A-Z a-z)
  corpus=$out/corpus/$lower
  mkdir -p "$corpus"
  log=$out/${kind}DecoderFuzz.log
  echo "fuzz.sh: running ${kind}DecoderFuzz for $seconds s"
  if (cd "$out" && ASAN_OPTIONS=detect_leaks=0:allow_user_segv_handler=1:handle_segv=0:detect_stack_use_after_return=0 \
      "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=16384 \
      -print_final_stats=1 "$corpus" "$seeds/$lower" >"$log" 2>&1); then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz.sh: ${kind}DecoderFuzz: $runs executions, no finding"
  else
    echo "fuzz.sh: ${kind}DecoderFuzz FOUND A PROBLEM (see $log):"
    tail -40 "$log"
    status=1
  fi
done
exit $status
