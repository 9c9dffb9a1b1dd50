#!/bin/sh
# The real program played end to end under SDL's offscreen driver, driven
# by its own script hook (TARNWICK_SCRIPT) and checked through its state
# dump (TARNWICK_STATE): each run starts with the demo, the start panel and
# a new game (game-start.txt), then plays on (game-*.txt). A confirmed quit
# must end the program with code 0; the script's own end would give 5, a
# failed check 3. The runs go at speed 8 (the hook's fast-forward in game
# time), so that the demos pass quickly.
set -u
program=$1
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one game; its exit code goes to a file (the runs go side by side).
run() {
  name=$1
  home="$scratch/$name"
  mkdir -p "$home/run" && chmod 700 "$home/run"
  { echo "speed 8"; cat "$here/game-start.txt" "$here/game-$name.txt"; } > "$home/script"
  XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_SCRIPT="$home/script" TARNWICK_STATE="$home/state" \
    timeout 100 "$program" > "$home/out" 2>&1
  echo $? > "$home/code"
}

report() {
  name=$1
  home="$scratch/$name"
  code=$(cat "$home/code")
  if [ "$code" -eq 0 ]; then
    echo "ok: $name"
    return 0
  fi
  echo "FAIL: $name: exit code $code"
  cat "$home/out"
  echo "--- state:"
  cat "$home/state" 2>/dev/null
  return 1
}

run play &
run lose &
wait
status=0
report play || status=1
report lose || status=1
exit $status
