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
. "$here/play.sh"
today=$(printf '%08X' $(( ($(date +%-m) << 8) | $(date +%-d) )))

run() {
  name=$1
  opening=${2:-game-start.txt}
  home="$scratch/$name"
  mkdir -p "$home/config/Pellorin/Tarnwick - Ossery"
  printf 'ee=dword:%s\n' "$today" > "$home/config/Pellorin/Tarnwick - Ossery/registry.values"
  if [ "$opening" = none ]; then
    cat "$here/late-$name.txt" > "$home/$name.script"
  else
    cat "$here/$opening" "$here/late-$name.txt" > "$home/$name.script"
  fi
  play "$home" "$name"
}

for spec in "$@"; do
  name=${spec%%:*}
  opening=${spec#"$name"}
  run "$name" "${opening#:}" &
done
wait
reportRuns "$@"
