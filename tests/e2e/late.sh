#!/bin/sh
# late.sh PROGRAM RUN...
# The later part of the game played end to end, as game.sh plays the
# first levels: each RUN is NAME[:OPENING], the script late-NAME.txt after
# the opening (game-start.txt unless named; "none": the script is whole).
# The configuration names today's date among the special-game days (the
# registry's "ee" word of 12-bit month-and-day codes), so that the main menu
# offers the date mode. Each run must end with a confirmed quit (code 0).
set -u
program=$1
shift
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
today=$(printf '%08X' $(( ($(date +%-m) << 8) | $(date +%-d) )))

run() {
  name=$1
  opening=${2:-game-start.txt}
  home="$scratch/$name"
  mkdir -p "$home/run" "$home/config/Pellorin/Tarnwick - Ossery" && chmod 700 "$home/run"
  printf 'ee=dword:%s\n' "$today" > "$home/config/Pellorin/Tarnwick - Ossery/registry.values"
  if [ "$opening" = none ]; then
    cat "$here/late-$name.txt" > "$home/script"
  else
    cat "$here/$opening" "$here/late-$name.txt" > "$home/script"
  fi
  XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_SCRIPT="$home/script" TARNWICK_STATE="$home/state" \
    timeout 100 "$program" > "$home/out" 2>&1
  echo $? > "$home/code"
}

for spec in "$@"; do
  name=${spec%%:*}
  opening=${spec#"$name"}
  run "$name" "${opening#:}" &
done
wait
status=0
for spec in "$@"; do
  name=${spec%%:*}
  code=$(cat "$scratch/$name/code")
  if [ "$code" -eq 0 ]; then
    echo "ok: $name"
    continue
  fi
  echo "FAIL: $name: exit code $code"
  cat "$scratch/$name/out"
  echo "--- state:"
  cat "$scratch/$name/state" 2>/dev/null
  status=1
done
exit $status
