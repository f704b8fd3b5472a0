#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
# With --fuzz, also clang and its sanitizer runtimes for scripts/fuzz.sh; with --peers, the peer
# engines bench/peer_compare.sh measures beside ours (LÖVE, and SFML to build its sprite case,
# which needs an X server: Xvfb), and xdotool for bench/menu_idle.sh --window.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache lld
  liblua5.2-dev libluabind-dev libboost-dev
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libsndfile1-dev libvorbis-dev libxmp-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libjpeg62-turbo-dev libstb-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then PACKAGES+=(clang libclang-rt-dev); fi
if [ "${1:-}" = "--peers" ]; then PACKAGES+=(love libsfml-dev xvfb xauth xdotool); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "error: packages missing and not root (no sudo): ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
