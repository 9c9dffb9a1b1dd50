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

out=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program")
code=$?
[ "$code" -eq 0 ] || fail "the program must exit 0, got $code"
echo "ok: $out"
