#!/bin/sh
# game.sh PROGRAM [RUN...]
# The real program played end to end under SDL's offscreen driver, driven
# by its own script hook (TARNWICK_SCRIPT) and checked through its state
# dump (TARNWICK_STATE): each run starts with the demo, the start panel and
# a new game (game-start.txt), then plays on (game-*.txt). A confirmed quit
# must end the program with code 0; the script's own end would give 5, a
# failed check 3.
set -u
program=$1
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$here/play.sh"

# Runs one game (NAME.txt, or else game-NAME.txt), opened by game-start.txt
# unless a second argument names another opening ("none": the run's file is
# the whole script); a third marks every demo but those of its bits as shown (the user property
# DemoLevels, in hexadecimal), so the demo at the start is known. Its exit
# code goes to a file (the runs go side by side).
run() {
  name=$1
  opening=${2:-game-start.txt}
  demos=${3:-}
  home="$scratch/$name"
  mkdir -p "$home"
  file="$here/game-$name.txt"
  [ -f "$here/$name.txt" ] && file="$here/$name.txt"
  if [ "$opening" = none ]; then
    cat "$file" > "$home/$name.script"
  else
    cat "$here/$opening" "$file" > "$home/$name.script"
  fi
  if [ -n "$demos" ]; then
    mkdir -p "$home/config/Pellorin/Tarnwick - Ossery"
    printf 'DemoLevels=dword:%s\n' "$demos" > "$home/config/Pellorin/Tarnwick - Ossery/registry.values"
  fi
  play "$home" "$name"
}

# The runs: the arguments after the program, each NAME[:OPENING[:DEMOS]]
# as run() takes them; without any, the played and the lost game.
shift
[ $# -gt 0 ] || set -- play lose
for spec in "$@"; do
  name=${spec%%:*}
  rest=${spec#"$name"}
  rest=${rest#:}
  opening=${rest%%:*}
  demos=${rest#"$opening"}
  run "$name" "$opening" "${demos#:}" &
done
wait
reportRuns "$@"
