#!/bin/sh
# Starts the program 30 times on bare X servers (Xvfb, no window manager) and
# checks every time that its window is mapped, 800 x 600, centred on the
# 1280 x 1024 screen, that its window class is the one the desktop entry
# names (StartupWMClass: how a desktop ties the window to the entry's name
# and icon), and that the program ends normally. A start that lands
# on a headless video driver, or that takes the display for another size,
# fails here. Each start has its own server and its own per-user folders;
# ten run at a time.
set -u
program=$1
entry=$2
starts=${3:-30}
batch=10
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null && command -v xprop >/dev/null ||
  { echo "SKIP: needs Xvfb, xwininfo and xprop"; exit 77; }
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wmclass" ] || { echo "FAIL: no StartupWMClass in $entry"; exit 1; }

scratch=$(mktemp -d)
cleanup() {
  for f in "$scratch"/*/server.pid; do [ -f "$f" ] && kill "$(cat "$f")" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# One start: server, program, window check; the verdict goes to $dir/result.
start_one() {
  dir=$1
  mkdir -p "$dir/run" && chmod 700 "$dir/run"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
  echo $! >"$dir/server.pid"
  tries=0
  while [ ! -s "$dir/display" ] && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
  [ -s "$dir/display" ] || { echo "no X server" >"$dir/result"; return; }
  display=":$(head -n 1 "$dir/display")"
  env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy TARNWICK_EXIT_AFTER_MS=300 \
    XDG_RUNTIME_DIR="$dir/run" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" \
    timeout 30 "$program" >/dev/null 2>"$dir/err" &
  pid=$!
  # The window is mapped with the first splash picture and stays until the
  # end, so it is looked for as long as the program runs (a loaded machine or
  # a sanitizer build can take many seconds to get there).
  geometry=""
  class=""
  while [ -z "$geometry" ] && kill -0 $pid 2>/dev/null; do
    id=$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | awk '/"Tarnwick/ {print $1; exit}')
    if [ -n "$id" ]; then
      info=$(DISPLAY="$display" xwininfo -id "$id" 2>/dev/null)
      if printf '%s\n' "$info" | grep -q "Map State: IsViewable"; then
        geometry=$(printf '%s\n' "$info" | awk '
          /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
          /Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h "+" x "+" y}')
        class=$(DISPLAY="$display" xprop -id "$id" WM_CLASS 2>/dev/null)
      fi
    fi
    [ -n "$geometry" ] || sleep 0.1
  done
  wait $pid
  code=$?
  # The server is waited for: one still closing could take down the socket
  # of the next server given its display number.
  server=$(cat "$dir/server.pid")
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$dir/server.pid"
  if [ "$geometry" != "800x600+240+212" ]; then
    echo "window '${geometry:-none}' (exit $code; $(cat "$dir/err"))" >"$dir/result"
  elif [ "$class" != "WM_CLASS(STRING) = \"$wmclass\", \"$wmclass\"" ]; then
    echo "window class '$class', the desktop entry says '$wmclass'" >"$dir/result"
  elif [ "$code" -ne 0 ]; then
    echo "exit $code ($(cat "$dir/err"))" >"$dir/result"
  else
    echo ok >"$dir/result"
  fi
}

n=0
while [ $n -lt "$starts" ]; do
  group=""
  while [ $n -lt "$starts" ] && [ "$(printf '%s' "$group" | wc -w)" -lt $batch ]; do
    n=$((n + 1))
    start_one "$scratch/$n" &
    group="$group $!"
  done
  # shellcheck disable=SC2086
  wait $group
done

failed=0
for i in $(seq 1 "$starts"); do
  result=$(cat "$scratch/$i/result" 2>/dev/null || echo "no result")
  if [ "$result" != ok ]; then
    echo "start $i: $result"
    failed=$((failed + 1))
  fi
done
[ $failed -eq 0 ] || { echo "FAIL: $failed of $starts starts without the expected window"; exit 1; }
echo "ok: $starts starts, each with its window at 800x600+240+212, of class $wmclass"
