#!/usr/bin/env bash
# Plays the game in a window on a virtual display with synthetic keys and mouse
# (Xvfb and xdotool), the way a player at a desk would: lowers and raises the
# anchor, goes ahead, steers, looks at the list of keys (F1), zooms, stops, then
# orbits and zooms the camera with the mouse. Writes into OUT (default
# build/drive-window): the recorded input, the run summary, the game's log and
# pictures taken along the way. Prints the summary's figures at the end.
#
#   tools/drive-window.sh [OUT]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$root/build/brinmoor"
out="$(realpath -m "${1:-$root/build/drive-window}")"
[ -x "$exe" ] || { echo "build the game first (./run-tests or ./play)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "needs xdotool (tools/install-deps.sh installs it)" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out"
export exe out
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  set -u
  "$exe" --free-sailing Default_Europe --seed 3 --data-dir "$out/data" --seconds 70 --record "$out/input.txt" --summary "$out/summary.json" \
    > "$out/game.log" 2>&1 &
  game=$!
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name "^Brinmoor$" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no window" >&2; kill $game; exit 1; }
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  tap() { xdotool keydown "$1"; sleep "${2:-0.2}"; xdotool keyup "$1"; }
  shot() { import -window root "$out/$1.png"; }
  sleep 8; shot 1-start
  tap r; sleep 6                       # the anchor goes down (the HUD raised it at the start)
  tap r; sleep 6                       # and up again
  tap w; sleep 0.5; tap Up; sleep 10   # full ahead
  shot 2-ahead
  tap d 4; sleep 1                     # helm to starboard, held
  tap F1; sleep 1; shot 3-help; tap F1
  tap Page_Up 2                        # zoom in, held
  shot 4-zoomed
  tap x; sleep 2                       # stop
  xdotool mousemove 640 400 mousedown 1
  for i in $(seq 1 20); do xdotool mousemove $((640 + 12 * i)) 400; sleep 0.05; done
  xdotool mouseup 1; sleep 1           # orbit
  for _ in 1 2 3; do xdotool click 5; sleep 0.2; done   # wheel towards the player: out
  sleep 1; shot 5-orbited
  wait $game
'
echo "input events recorded: $(grep -vc "^#" "$out/input.txt")"
python3 - "$out/summary.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
for k in ("frames", "anchored", "thrust", "speedKnots", "heading", "cameraYaw", "cameraDistance", "keyHelpShown"):
    print(f"{k}: {s.get(k)}")
PY
