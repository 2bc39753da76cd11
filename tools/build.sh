#!/usr/bin/env bash
# Configures and builds into the given folder (default: build). Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-build}"; shift || true
"$root/tools/install-deps.sh"
jobs="${BM_JOBS:-$(nproc)}"
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# The build's own status: under pipefail a quiet build (grep finds nothing to show)
# fails the pipeline too, and "|| true" would hide a failed build the same way.
status=0
cmake --build "$root/$dir" -j "$jobs" 2>&1 | grep -vE '^\[ *[0-9]+%\] (Building|Linking|Built)' || status=${PIPESTATUS[0]}
test "$status" -eq 0
