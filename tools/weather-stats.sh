#!/usr/bin/env bash
# Frame cost of each weather at one graphics level, in the window (offscreen by
# default) on whatever GL the machine has: one `--stats` run per preset from the
# same berth, hour and seed, then a table of frame work, fps possible and the
# time of each drawing pass.
#
#   tools/weather-stats.sh [--level 0|1|2] [--frames N] [--hour H] [--port PORT] [PRESET ...]
#
# Level 0 (Fast) is what a fresh data folder starts at; the others are written
# into a scratch data folder's store as the options window would. The presets
# default to all seven. On the software rasteriser, set LP_NUM_THREADS (two is
# the figure the frame budgets are stated for).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${BRINMOOR:-$root/build/brinmoor}"
level=0 frames=240 hour=12 port=Default_Europe vessel=greyhond
presets=()
while (($#)); do
  case "$1" in
    --level) level="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --hour) hour="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    --vessel) vessel="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    -*) echo "weather-stats: unknown option $1" >&2; exit 2 ;;
    *) presets+=("$1"); shift ;;
  esac
done
[[ "$level" =~ ^[012]$ ]] || { echo "weather-stats: --level takes 0, 1 or 2" >&2; exit 2; }
[[ "$frames" =~ ^[0-9]+$ ]] || { echo "weather-stats: --frames takes a whole number" >&2; exit 2; }
((${#presets[@]})) || presets=(SUNNY PARTLY_CLOUDY CLOUDY SNOWY RAINY STORMY LIGHTNING)
[[ -x "$game" ]] || { echo "weather-stats: no game at $game (build it first)" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
if ((level > 0)); then
  command -v sqlite3 >/dev/null || { echo "weather-stats: --level needs the sqlite3 program" >&2; exit 1; }
  sqlite3 "$data/progress.sqlite3" "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, \
value NOT NULL); INSERT INTO entries VALUES('graphicIndex', 0, $level); PRAGMA user_version = 1;"
fi

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
printf '%-14s %9s %7s %9s' preset "work ms" fps triangles
header=""
for preset in "${presets[@]}"; do
  out="$("$game" --free-sailing "$port" --vessel "$vessel" --weather "$preset" --hour "$hour" --seed 3 \
    --frames "$frames" --window 1280x720 --stats --data-dir "$data" 2>&1)" || {
    echo; echo "weather-stats: the run in $preset failed:" >&2; echo "$out" >&2; exit 1; }
  work="$(sed -n 's/.*frame work ms: mean \([0-9.]*\),.*/\1/p' <<<"$out")"
  fps="$(sed -n 's/.*-> \([0-9.]*\) fps possible.*/\1/p' <<<"$out")"
  tris="$(sed -n 's/.*triangles per frame: mean \([0-9.]*\) .*/\1/p' <<<"$out")"
  passes="$(sed -n 's/.*each pass waited for): *//p' <<<"$out")"
  if [[ -z "$header" ]]; then
    header="$(awk -F';' '{for (i = 1; i < NF; ++i) {sub(/ [0-9.e+-]+$/, "", $i); sub(/^ /, "", $i); printf "%s%s", (i > 1 ? " | " : ""), $i}}' <<<"$passes")"
    printf '   pass ms: %s\n' "$header"
  fi
  printf '%-14s %9.1f %7.1f %9.0f   %s\n' "$preset" "$work" "$fps" "$tris" \
    "$(awk -F';' '{for (i = 1; i < NF; ++i) {n = split($i, w, " "); printf "%s%.1f", (i > 1 ? " | " : ""), w[n]}}' <<<"$passes")"
done
