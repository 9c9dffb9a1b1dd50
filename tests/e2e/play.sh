# Sourced by the end-to-end drivers, which set $program (the game).
#
# play HOME NAME: one run of the program in the folders under HOME, on the
# script HOME/NAME.script under SDL's offscreen and dummy drivers; its
# state goes to HOME/NAME.state, its output to HOME/NAME.out and its exit
# code to HOME/NAME.code (the runs go side by side).
play() {
  mkdir -p "$1/run" && chmod 700 "$1/run"
  XDG_RUNTIME_DIR="$1/run" XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARNWICK_SCRIPT="$1/$2.script" \
    TARNWICK_STATE="$1/$2.state" timeout 100 "$program" > "$1/$2.out" 2>&1
  echo $? > "$1/$2.code"
}

# report HOME NAME: "ok", or what the run wrote and its last state; fails
# unless the run ended with code 0.
report() {
  code=$(cat "$1/$2.code")
  if [ "$code" -eq 0 ]; then
    echo "ok: $2"
    return 0
  fi
  echo "FAIL: $2: exit code $code"
  cat "$1/$2.out"
  echo "--- state:"
  cat "$1/$2.state" 2>/dev/null
  return 1
}

# reportRuns SPEC...: the report of each run NAME[:...] in $scratch/NAME;
# fails when one of them failed.
reportRuns() {
  failed=0
  for spec in "$@"; do
    report "$scratch/${spec%%:*}" "${spec%%:*}" || failed=1
  done
  return $failed
}
