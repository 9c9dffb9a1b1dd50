#!/bin/sh
# Two profiles kept over a restart of the real program. The first run
# makes them (profile-first.txt): each plays and is saved at its own level,
# the options change, and the second one's game ends with a high score.
# The second run, over the same data and configuration folders, continues
# each profile in turn at its own level, finds the options as they were
# left and the score in the table (profile-again.txt). Each run must end
# with code 0 (a confirmed quit). Both run on the stepped clock at speed 8,
# so that the demos behind the menu pass quickly.
set -u
program=$1
here=$(dirname "$0")
home=${PROFILE_E2E_KEEP:-$(mktemp -d)}
[ -n "${PROFILE_E2E_KEEP:-}" ] || trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
{ echo "speed 8"; cat "$here/game-start.txt" "$here/profile-first.txt"; } > "$home/first"
{ echo "speed 8"; cat "$here/profile-again.txt"; } > "$home/again"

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
