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

# run NAME SCRIPT HOME: one run of the program; its exit code goes to a file.
run() {
  home=$3
  mkdir -p "$home/run" && chmod 700 "$home/run"
  cat "$here/menus-open.txt" "$here/$2" > "$home/$1.script"
  XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_SCRIPT="$home/$1.script" \
    TARNWICK_STATE="$home/$1.state" timeout 100 "$program" > "$home/$1.out" 2>&1
  echo $? > "$home/$1.code"
}

report() {
  home=$2
  code=$(cat "$home/$1.code")
  if [ "$code" -eq 0 ]; then
    echo "ok: $1"
    return 0
  fi
  echo "FAIL: $1: exit code $code"
  cat "$home/$1.out"
  echo "--- state:"
  cat "$home/$1.state" 2>/dev/null
  return 1
}

run main menus-main.txt "$scratch/main" &
run game menus-game.txt "$scratch/game" &
{ run kept menus-kept.txt "$scratch/kept" && run again menus-again.txt "$scratch/kept"; } &
wait
status=0
report main "$scratch/main" || status=1
report game "$scratch/game" || status=1
report kept "$scratch/kept" || status=1
report again "$scratch/kept" || status=1
# The preferences file holds the chosen percent itself, not the read-back.
values="$scratch/kept/config/Pellorin/Tarnwick - Ossery/registry.values"
grep -q '^Volume=dword:00000050$' "$values" || { echo "FAIL: the volume is not kept"; status=1; }
grep -q '^AudioMix=dword:0000003c$' "$values" || { echo "FAIL: the audio mix is not kept"; status=1; }
exit $status
