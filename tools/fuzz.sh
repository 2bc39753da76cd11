#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) into build-fuzz and runs
# each for a bounded time on a seed corpus from assets/ and fuzz/seeds/. A crash,
# a leak, a hang (a single input over 10 s) or an input that takes more than 2 GB
# stops the target and fails the script; the input is kept in build-fuzz/findings.
# Usage: tools/fuzz.sh [seconds per target, default 45] [target ...]
#        tools/fuzz.sh --total SECONDS [target ...]   (shared evenly among the targets)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
total=""
if [ "${1:-}" = "--total" ]; then total="${2:?--total needs seconds}"; shift 2; seconds=""
else seconds="${1:-45}"; shift || true; fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(template scene catalogue sea_states snapshot recorded_input clip_recipe
                                     bindings chart menu_settings)
[ -n "$total" ] && seconds=$(( total / ${#targets[@]} ))
[ "$seconds" -ge 1 ] || { echo "fuzz.sh: less than a second per target" >&2; exit 2; }
out="$root/build-fuzz"
jobs="${BM_JOBS:-$(nproc)}"

"$root/tools/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBM_FUZZ=ON -DBM_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# The build's own status (as in tools/build.sh: under pipefail "|| true" would hide
# a failed build, and the targets built before would be run instead).
status=0
cmake --build "$out" -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}") 2>&1 \
  | grep -vE '^\[ *[0-9]+%\] (Building|Linking|Built)' || status=${PIPESTATUS[0]}
test "$status" -eq 0

# The seeds of each target: the files of its format that the game ships.
seeds() {
  case "$1" in
    template) ls "$root"/assets/Ships/*.json "$root"/assets/Effects/*.json "$root"/assets/Ports/*/*.json \
                 "$root"/assets/*.json "$root"/assets/Utils/*.json 2>/dev/null ;;
    scene) ls "$root"/assets/scenes/*.json ;;
    catalogue) ls "$root"/assets/*.xml ;;
    sea_states) ls "$root"/assets/weather/*.json ;;
    snapshot) ls "$root"/fuzz/seeds/snapshot/* ;;
    recorded_input) ls "$root"/fuzz/seeds/recorded_input/* ;;
    clip_recipe) ls "$root"/assets/Audio/Clips.json ;;
    bindings) ls "$root"/assets/Input/Bindings.json ;;
    chart) ls "$root"/assets/World/Chart.json ;;
    menu_settings) ls "$root"/fuzz/seeds/menu_settings/* ;;
  esac
}

status=0
mkdir -p "$out/findings"
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  rm -rf "$corpus" && mkdir -p "$corpus"
  seeds "$t" | while read -r f; do cp "$f" "$corpus/"; done
  log="$out/fuzz_$t.log"
  echo "== fuzz_$t for ${seconds}s on $(ls "$corpus" | wc -l) seeds"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
       -artifact_prefix="$out/findings/$t-" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" | tr '\n' ' '; echo
  else
    status=1
    echo "fuzz_$t FAILED (see $log):"
    grep -E 'ERROR|SUMMARY|Test unit written|runtime error' "$log" | head -20
  fi
done
exit $status
