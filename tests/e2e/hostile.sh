#!/bin/sh
# The program started where something it needs is missing: each case must
# end or go on as the user would expect, and say why on standard error.
# A copy of the program runs from a scratch folder, as an installed program
# would: its error report goes to the per-user data folder, and nothing is
# written beside it.
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/run" && chmod 700 "$scratch/run"
cp "$program" "$scratch/bin/tarnwick" || fail "cannot copy the program"
program="$scratch/bin/tarnwick"
name="Tarnwick - Ossery"

# Runs the program with a clean environment (but the sanitizers' options)
# plus the given assignments; its standard error goes to $scratch/err, the
# exit code to $code.
run() {
  env -i PATH="$PATH" HOME="$scratch/home" SDL_AUDIODRIVER=dummy TARNWICK_EXIT_AFTER_MS=100 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$@" \
    timeout 20 "$program" >/dev/null 2>"$scratch/err"
  code=$?
}
headless="SDL_VIDEODRIVER=offscreen"
folders="XDG_RUNTIME_DIR=$scratch/run XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config"
report="$scratch/data/Pellorin/$name/errorlog.txt"
# No error report, in either place one could be.
no_report() {
  for r in "$report" "$scratch/bin/errorlog.txt"; do
    [ ! -e "$r" ] || fail "$1: $(cat "$r")"
  done
}

# ---- no display ----
# Neither DISPLAY nor SDL_VIDEODRIVER: SDL finds only its headless drivers,
# which nobody asked for.
run $folders
[ "$code" -eq 1 ] || fail "without a display the program must exit 1, got $code"
grep -q "^No display: DISPLAY is not set" "$scratch/err" || fail "no word of the missing display: $(cat "$scratch/err")"
no_report "a missing display is not a crash"
# A display that does not answer.
run $folders DISPLAY=:1999
[ "$code" -eq 1 ] || fail "with a dead display the program must exit 1, got $code"
grep -q "^No display: cannot open the display \":1999\"" "$scratch/err" || fail "dead display: $(cat "$scratch/err")"
# Asked for by name, the headless driver is used.
run $folders $headless
[ "$code" -eq 0 ] || fail "with SDL_VIDEODRIVER=offscreen the program must run, got $code: $(cat "$scratch/err")"
[ ! -s "$scratch/err" ] || fail "a normal headless run says nothing: $(cat "$scratch/err")"
[ "$(ls -A "$scratch/bin")" = tarnwick ] || fail "files were written beside the program: $(ls -A "$scratch/bin")"

# ---- no lock file ----
# Every place for the lock holds a folder of its name instead (so this also
# holds when the test runs with the right to write anywhere); the data folder
# cannot be made, so the program directory is the last place tried.
lock="KVT-$name.lock"
rm -f "$scratch/run/$lock" "$scratch/bin/$lock"
mkdir -p "$scratch/run/$lock" "$scratch/bin/$lock"
touch "$scratch/plain"
run $headless XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/plain/data" XDG_CONFIG_HOME="$scratch/config"
[ "$code" -eq 0 ] || fail "without a lock file the program must run on, got $code: $(cat "$scratch/err")"
[ "$(grep -c "^$name: cannot make the lock file" "$scratch/err")" -eq 1 ] ||
  fail "no word of the missing lock file: $(cat "$scratch/err")"
rmdir "$scratch/run/$lock" "$scratch/bin/$lock"

# ---- preferences that cannot be saved ----
# A stored preference stays readable; nothing is written; the program says so
# once and runs to its normal end. Where permissions do not stop this test,
# a folder inside /proc stands in (nothing can be made there).
config="$scratch/roconfig"
keydir="$config/Pellorin/$name"
mkdir -p "$keydir"
printf 'FullScreen=sz:false\n' >"$keydir/registry.values"
chmod -R a-w "$config"
if touch "$keydir/probe" 2>/dev/null; then
  rm -f "$keydir/probe"
  config=/proc/tarnwick-config
fi
before=$(cat "$keydir/registry.values")
run $headless XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$config"
[ "$code" -eq 0 ] || fail "with read-only preferences the program must run, got $code: $(cat "$scratch/err")"
[ "$(grep -c "^$name: the preferences cannot be saved" "$scratch/err")" -eq 1 ] ||
  fail "say once that the preferences cannot be saved: $(cat "$scratch/err")"
no_report "read-only preferences are not a crash"
[ "$(cat "$keydir/registry.values")" = "$before" ] || fail "read-only preferences were changed"
chmod -R u+w "$scratch/roconfig"

# ---- a crash report ----
# A video driver that does not exist: the window cannot be made, which is a
# failure of the program's start, reported in errorlog.txt: in the per-user
# data folder, or beside the program when it runs from a build folder (one
# that holds CMake's cache).
expect_report() {
  run $folders SDL_VIDEODRIVER=no-such-driver
  [ "$code" -eq 1 ] || fail "a failed start must exit 1, got $code"
  [ -f "$1" ] || fail "no error report at $1 ($(cat "$scratch/err"))"
  grep -q "^An error has occured" "$1" || fail "not an error report: $(cat "$1")"
  [ "$(cat "$scratch/err")" = "$name: an error report was written to $1" ] ||
    fail "the report must be named on standard error: '$(cat "$scratch/err")'"
  [ ! -e "$2" ] || fail "an error report at $2 too"
}
expect_report "$report" "$scratch/bin/errorlog.txt"
rm -f "$report"
touch "$scratch/bin/CMakeCache.txt"
expect_report "$scratch/bin/errorlog.txt" "$report"
echo "ok"
