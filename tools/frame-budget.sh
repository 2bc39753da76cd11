#!/usr/bin/env bash
# The frame's cost at each graphics level, one after another in one run of the
# machine: the harbour of a port at 1280x720 on the software rasteriser with two
# threads, the level set in a scratch store as the options window sets it.
#
#   tools/frame-budget.sh [BUILD_DIR] [-- extra brinmoor options]
#
# Prints, per level, the frame work, the fps it allows, the triangles and draw
# calls, and the time of each drawing pass. Run it on cores nothing else uses
# (taskset) for figures that mean something; the levels compare with each other
# whatever the load.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
if [[ $# -gt 0 && $1 != -- ]]; then build="$1"; shift; fi
[[ ${1:-} == -- ]] && shift
game="$build/brinmoor"
[[ -x $game ]] || { echo "frame-budget: no game at $game (build it first)" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "frame-budget: needs the sqlite3 command" >&2; exit 1; }

port="${BM_PORT:-Default_Europe}"
frames="${BM_FRAMES:-240}"
names=(Fast Good Beautiful)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

for level in 0 1 2; do
  store="$scratch/level$level"
  mkdir -p "$store"
  # A first short run makes the store; the level goes in as the options window writes it.
  "$game" --headless --frames 2 --data-dir "$store" >/dev/null 2>&1 || true
  sqlite3 "$store/progress.sqlite3" \
    "INSERT INTO entries(key, kind, value) VALUES('graphicIndex', 0, $level)
     ON CONFLICT(key) DO UPDATE SET kind = 0, value = $level;"
  out="$(LP_NUM_THREADS="${LP_NUM_THREADS:-2}" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" \
    "$game" --data-dir "$store" --free-sailing "$port" --vessel greyhond --seed 3 --hour 12 \
      --weather SUNNY --frames "$frames" --stats "$@" 2>&1 | grep -E '^(stats|  )' || true)"
  echo "== ${names[$level]} (level $level), $port"
  echo "$out"
done
