#!/bin/sh
# Runs the entry-point probe and the program, checking exit codes and the
# printed trace of an escaping throwable.
set -u
probe=$1
program=$2
fail() { echo "FAIL: $*"; exit 1; }

"$probe" return >/dev/null 2>&1 || fail "a normal return must exit 0"

err=$("$probe" throw 2>&1 >/dev/null)
code=$?
[ "$code" -eq 1 ] || fail "an escaping throwable must exit 1, got $code"

first=$(printf '%s\n' "$err" | head -n 1)
second=$(printf '%s\n' "$err" | sed -n 2p)
case "$first" in
  C*": boom"$(printf '\r')) ;;
  *) fail "first line of the trace: '$first'" ;;
esac
[ "$second" = "$(printf 'Stacktrace_not_available\r')" ] || fail "second line of the trace: '$second'"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 2 ] || fail "the trace must be two lines: '$err'"

# The program itself, headless: a gadget timer ends the frame loop
# after TARNWICK_EXIT_AFTER_MS. Per-user folders and the instance lock go to
# a scratch folder, so a running copy of the game does not interfere.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run" && chmod 700 "$scratch/run"
run_program() {
  XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_EXIT_AFTER_MS=$1 "$program"
}

out=$(run_program 200)
code=$?
[ "$code" -eq 0 ] || fail "the program must exit 0, got $code"

# A second copy while the first runs ends at once with code 1 and leaves the
# first running to its normal end.
run_program 3000 >/dev/null 2>&1 &
first=$!
sleep 1
values="$scratch/config/Pellorin/Tarnwick - Ossery/registry.values"
grep -q '^hwnd=' "$values" 2>/dev/null || fail "a running copy stores its window as \"hwnd\""
run_program 200 >/dev/null 2>&1
second=$?
[ "$second" -eq 1 ] || fail "a second copy must exit 1, got $second"
kill -0 "$first" 2>/dev/null || fail "the first copy must keep running"
wait "$first"
code=$?
[ "$code" -eq 0 ] || fail "the first copy must exit 0, got $code"
! grep -q '^hwnd=' "$values" || fail "a normal exit removes \"hwnd\""
echo "ok: $out"
