#!/bin/sh
# menus.sh PROGRAM
# The dialogs and the window as a player uses them, in the real program on
# SDL's offscreen driver: each menus-NAME.txt runs after menus-open.txt (the
# demo, the start panel, the main menu) in folders of its own; "kept" runs
# twice over the same folders, so that what the first run set is checked
# after a restart. Every run must end with a confirmed quit (code 0).
set -u
program=$1
here=$(dirname "$0")
scratch=$(mktemp -d)
trap '[ -n "${MENUS_KEEP:-}" ] || rm -rf "$scratch"' EXIT
. "$here/play.sh"

# run NAME SCRIPT HOME: one run after the opening, in HOME's folders.
run() {
  mkdir -p "$3"
  cat "$here/menus-open.txt" "$here/$2" > "$3/$1.script"
  play "$3" "$1"
}

run main menus-main.txt "$scratch/main" &
run game menus-game.txt "$scratch/game" &
{ run kept menus-kept.txt "$scratch/kept" && run again menus-again.txt "$scratch/kept"; } &
wait
status=0
report "$scratch/main" main || status=1
report "$scratch/game" game || status=1
report "$scratch/kept" kept || status=1
report "$scratch/kept" again || status=1
# The preferences file holds the chosen percent itself, not the read-back.
values="$scratch/kept/config/Pellorin/Tarnwick - Ossery/registry.values"
grep -q '^Volume=dword:00000050$' "$values" || { echo "FAIL: the volume is not kept"; status=1; }
grep -q '^AudioMix=dword:0000003c$' "$values" || { echo "FAIL: the audio mix is not kept"; status=1; }
exit $status
