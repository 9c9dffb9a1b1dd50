#!/bin/sh
# A profile kept over a restart of the real program: the first run makes
# a profile, changes the options and reaches level 2, then quits; the
# second run, over the same data and configuration folders, continues the
# profile there and finds the options as they were left. Each run must end
# with code 0 (a confirmed quit).
set -u
program=$1
here=$(dirname "$0")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
cat "$here/game-start.txt" "$here/profile-first.txt" > "$home/first"
cp "$here/profile-again.txt" "$home/again"

run() {
  XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_SCRIPT="$home/$1" TARNWICK_STATE="$home/state" \
    timeout 100 "$program" > "$home/out" 2>&1
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL: $1: exit code $code"
    cat "$home/out"
    echo "--- state:"
    cat "$home/state" 2>/dev/null
    exit 1
  fi
  echo "ok: $1"
}

run first
grep -q '^Sound=sz:false$' "$home/config/Pellorin/Tarnwick - Ossery/"* || { echo "FAIL: the sound setting is not kept"; exit 1; }
run again
