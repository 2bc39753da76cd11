#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Quiet and quick when
# everything is present already.
set -euo pipefail
packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libepoxy-dev libstb-dev libglm-dev libbullet-dev libpugixml-dev
  nlohmann-json3-dev libutfcpp-dev libsqlite3-dev libopenal-dev fonts-dejavu-core libfreetype-dev xdotool
  libgtest-dev libgmock-dev libbenchmark-dev python3
  clang libfuzzer-14-dev
  xvfb xauth libegl1 libegl-mesa0 libgl1-mesa-dri libglx-mesa0
  gpsd gpsd-clients
  libcpp-httplib-dev libsodium-dev openssl
  libpq-dev postgresql-15
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
