#!/bin/sh
# Builds every libFuzzer target (tests/<layer>/.../fuzz/*Fuzz.cpp, built by
# the project in tests/fuzz with clang, AddressSanitizer and UBSan) into
# build-fuzz and runs each for a bounded time, seeded with small inputs
# generated here from data/, the tests' fixtures and the Debian tools
# (cjpeg, ImageMagick, sox, oggenc, zip). Each run has a 512 MB memory
# limit, so an input that makes a parser allocate wildly is a finding.
# Fails on any finding; prints the executions of every target.
#
#   scripts/fuzz.sh [target...]        (default: all of them)
#
# FUZZ_SECONDS overrides every target's time (the decoders that were
# fuzzed first run 60 s, the others 30 s).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
out=$root/build-fuzz
build=$out/build
seeds=$out/seeds
jobs=$(nproc)

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTARNWICK_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
targets=${*:-$(cat "$build/targets.txt")}
# shellcheck disable=SC2086
ninja -C "$build" -j"$jobs" $targets

magick=convert
[ -x /usr/bin/convert ] && magick=/usr/bin/convert

# ---- seeds: each function fills the folder it is given ----------------------

seed_JpegDecoderFuzz() {
  src=$1/source.ppm
  $magick -seed 3 -size 33x21 plasma:fractal -depth 8 "$src"
  n=0
  for options in "-baseline" "-sample 2x2" "-sample 2x1" "-sample 1x2" "-grayscale" "-progressive" \
    "-progressive -grayscale" "-restart 1B -sample 2x2" "-optimize" "-progressive -restart 2B" "-rgb"; do
    n=$((n + 1))
    cjpeg $options -outfile "$1/seed$n.jpg" "$src"
  done
  rm "$src"
}

seed_GifDecoderFuzz() {
  $magick -delay 5 -size 24x16 xc:red -seed 2 plasma:fractal -page +3+2 -size 6x5 xc:green -loop 0 "$1/anim.gif"
  $magick -seed 5 -size 29x17 plasma:fractal -interlace GIF "$1/interlaced.gif"
  $magick -size 20x10 xc:none -fill red -draw 'rectangle 2,2 10,7' "$1/transparent.gif"
  $magick -size 12x12 xc:red -dispose Previous -page +2+2 -size 4x4 xc:green -dispose Background \
    -page +6+6 -size 3x3 xc:blue "$1/disposal.gif"
}

seed_PngDecoderFuzz() {
  plasma="-seed 4 -size 23x13 plasma:fractal -depth 8"
  for d in 1 2 4 8; do
    $magick $plasma -colorspace Gray -depth $d -define png:color-type=0 -define png:bit-depth=$d "$1/grey$d.png"
  done
  for c in 2 4 16 200; do
    $magick $plasma +dither -colors $c -type Palette -define png:exclude-chunks=bKGD "$1/palette$c.png"
  done
  ramp="( -size 23x13 gradient:white-black ) -alpha off -compose CopyOpacity -composite"
  $magick $plasma -define png:color-type=2 "$1/rgb.png"
  $magick $plasma -colorspace Gray $ramp -depth 8 -define png:color-type=4 "$1/greyalpha.png"
  $magick $plasma $ramp -depth 8 -define png:color-type=6 "$1/rgba.png"
}

seed_OggDecoderFuzz() {
  sox -n -r 22050 -c 1 -b 16 "$1/seed.wav" synth 0.2 sine 300 vol 0.5
  for q in -1 4 10; do oggenc -Q -q $q "$1/seed.wav" -o "$1/seed$q.ogg"; done
  rm "$1/seed.wav"
}

seed_WavDecoderFuzz() {
  sox -n -r 22050 -c 1 -b 16 "$1/pcm.wav" synth 0.05 sine 440 vol 0.5
  sox -n -r 22050 -c 1 -e ms-adpcm "$1/adpcm.wav" synth 0.05 sine 440 vol 0.5
  sox -n -r 22050 -c 1 -b 8 "$1/pcm8.wav" synth 0.02 sine 440
}

# Layout and parameter text in the forms the game's files use.
write_layout_seeds() {
  printf '%s\n' '# gadgets' 'panel=ok~btn:10,20,30;txt:OK;a.b.;x:1;.;y:2' '~btn=l;t;w' \
    'ok=col:1;size:9;pressed.col:2;focused.col:3' 'ok.focused=size:8' 'list=~names,extra,"a,b"' \
    '~names=1,2,~more' '~more=3' 'include=b.txt' >"$1/gadgets.txt"
  printf '%s\n' 'title=%L %APPDATA \e%k\e' '?L=en,de,fr' '%L=de' 'k=value %%' '~txt.de=Hallo' \
    'm=m~outer:7' '~outer=~inner:5,#' '~inner=a;b' 'q=e:;q:'"'"'a;b'"'"';"n;m":1' >"$1/variables.txt"
  printf '%s\n' 'rows=2' 'cols=-3' 'flag=1' 'long=\' '  continued\tline\x41\u00e9' \
    '! comment' 'big=2147483648' 'neg=-2147483648' >"$1/values.txt"
}

copy_text_fixtures() {
  cp data/archive/README.txt "$1/readme.txt"
  cp tests/os/fixtures/embedded.txt "$1/embedded.txt"
  for f in data/splash/*.mvg; do cp "$f" "$1/$(basename "$f").txt"; done
}

seed_ParametersFuzz() {
  write_layout_seeds "$1"
  copy_text_fixtures "$1"
}

seed_LayoutFuzz() {
  write_layout_seeds "$1"
}

seed_AnimDescriptorFuzz() {
  printf 'image=sheet.png\nrows=2\ncols=2\nrun=0-3\nidle=\n' >"$1/walk.anm"
  printf 'image=sheet.png\nrows=1\ncols=4\nfade=0%%0-100/4,<1@50,^2,*3,3-1/2\n' >"$1/fade.anm"
  printf 'image=sheet.png\nrows=2\ncols=4\nloop=5-1/-2@200,%%20-80,7\n' >"$1/loop.anm"
}

seed_InitStringTokenizerFuzz() {
  # Script bytes (operation, argument) on the first line, then the text.
  printf '\002\000\003\000\004\000\005\001\017\000\nl;t;w\n' >"$1/fields"
  printf '\000,\002\000\002\000\001\000\004\000\nitem,<5,>3;|2!<7;"quoted;text";12\n' >"$1/nested"
  printf '\005\001\005\000\016\012\010\001\015\000\n<10!>10;|0!;-5;2147483647\n' >"$1/anchors"
}

seed_RegistryFuzz() {
  printf '%s\n' '# Registry values: name=type:data, one a line.' 'FullScreen=sz:true' 'hwnd=dword:8000002a' \
    'be=dword_be:00000100' 'bin=hex(3):0102ff' 'path=expand_sz:%HOME%\\x20' 'na\x3dme=sz:\x23\\' >"$1/values"
}

seed_ArchiveFuzz() {
  work=$1/work
  mkdir -p "$work/inner" "$work/outer"
  $magick -seed 4 -size 8x6 plasma:fractal -depth 8 "$work/inner/a.png"
  $magick -size 6x4 xc:red -depth 8 "$work/inner/door+.png"
  $magick -size 6x4 xc:blue "$work/blue.ppm"
  cjpeg -outfile "$work/inner/door!.jpg" "$work/blue.ppm"
  printf 'image=a.png\nrows=2\ncols=2\nrun=0-3\n' >"$work/inner/walk.anm"
  cp data/archive/README.txt "$work/inner/readme.txt"
  (cd "$work/inner" && zip -q -X -9 ../outer/levels.zip ./*)
  cp tests/os/fixtures/embedded.txt "$work/outer/notes.txt"
  (cd "$work/inner" && zip -q -X -0 "$1/stored.zip" readme.txt walk.anm a.png)
  (cd "$work/outer" && zip -q -X -0 "$1/nested.zip" levels.zip notes.txt)
  (cd "$work/outer" && zip -q -X -9 ../deep.zip levels.zip && mv ../deep.zip "$work/deep-inner.zip")
  (cd "$work" && zip -q -X -0 "$1/twice-nested.zip" deep-inner.zip)
  rm -r "$work"
}

# ---- dictionaries: the text formats' tokens, so mutations reach them --------

write_dictionary() {
  for token in "$@"; do printf '"%s"\n' "$token"; done
}

dict_LayoutFuzz() {
  write_dictionary '\\e' '\x1b' '%' '%L' '?L' '~' '~~' ';' ':' '.' '..' ',' '#' '\"' "'" '=' '\x0a' \
    'include=' 'a.txt' 'b.txt' '\\x1b'
}
dict_ParametersFuzz() {
  write_dictionary '=' '\x0a' '\x0d' '\\' '\\u' '\\x' '#' '!' 'include=' 'a.txt' 'b.txt' '-' '2147483648'
}
dict_AnimDescriptorFuzz() {
  write_dictionary 'image=sheet.png' 'image=run.anm' 'run.anm<' '>' 'rows=' 'cols=' '\x0a' ',' '-' '/' '%' '@' '<' '^' '*' '1024' '4095'
}
dict_RegistryFuzz() {
  write_dictionary '=' ':' '\x0a' '\x0d' 'sz:' 'expand_sz:' 'dword:' 'dword_be:' 'hex(' '):' '\\x' '\\\\' '#'
}

# ---- runs -------------------------------------------------------------------

seconds_for() {
  case $1 in
    JpegDecoderFuzz | GifDecoderFuzz | PngDecoderFuzz | OggDecoderFuzz) echo "${FUZZ_SECONDS:-60}" ;;
    *) echo "${FUZZ_SECONDS:-30}" ;;
  esac
}

max_len_for() {
  case $1 in
    OggDecoderFuzz) echo 65536 ;;
    RegistryFuzz | InitStringTokenizerFuzz | LayoutFuzz | ParametersFuzz | AnimDescriptorFuzz) echo 4096 ;;
    *) echo 16384 ;;
  esac
}

status=0
summary=""
for target in $targets; do
  rm -rf "${seeds:?}/$target"
  mkdir -p "$seeds/$target" "$out/corpus/$target" "$out/artifacts/$target"
  "seed_$target" "$seeds/$target"
  dictionary=""
  if command -v "dict_$target" >/dev/null 2>&1; then
    "dict_$target" >"$seeds/$target.dict"
    dictionary=-dict=$seeds/$target.dict
  fi
  seconds=$(seconds_for "$target")
  log=$out/$target.log
  echo "fuzz.sh: running $target for $seconds s"
  if (cd "$out" && ASAN_OPTIONS=detect_leaks=0:allow_user_segv_handler=1:handle_segv=0:detect_stack_use_after_return=0 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=512 -max_len="$(max_len_for "$target")" \
      -print_final_stats=1 -artifact_prefix="$out/artifacts/$target/" $dictionary \
      "$out/corpus/$target" "$seeds/$target" >"$log" 2>&1); then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    summary="$summary
  $target: $runs executions in $seconds s, no finding"
  else
    echo "fuzz.sh: $target FOUND A PROBLEM (see $log, input in $out/artifacts/$target/):"
    tail -40 "$log"
    summary="$summary
  $target: FINDING"
    status=1
  fi
done
echo "fuzz.sh: summary:$summary"
exit $status
