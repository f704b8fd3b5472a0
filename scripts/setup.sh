#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
# With --fuzz, also clang and its sanitizer runtimes for scripts/fuzz.sh; with --peers, the peer
# engines bench/peer_compare.sh measures beside ours (LÖVE, and SFML to build its sprite case,
# which needs an X server: Xvfb), and xdotool for bench/menu_idle.sh --window.
# While another package install holds the package manager (a fresh machine's automatic updates
# do at boot), it waits for it, saying so once: up to VT_APT_LOCK_WAIT seconds (20 minutes).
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

# The package manager's locks (VT_APT_LOCKS replaces them for the script's test). apt-get waits
# for the dpkg lock itself when told to (DPkg::Lock::Timeout), not for the package lists' lock
# of `apt-get update`: both are watched here, in /proc/locks, which anyone may read.
read -r -a LOCKS <<<"${VT_APT_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}"
LOCK_WAIT="${VT_APT_LOCK_WAIT:-1200}"
told_waiting=0

# Prints "<pid> <file>" of a process holding one of the locks; nothing when none is held.
lock_holder() {
  local file dev inode found
  for file in "${LOCKS[@]}"; do
    dev=$(stat -L -c %d "$file" 2>/dev/null) || continue
    inode=$(stat -L -c %i "$file" 2>/dev/null) || continue
    # /proc/locks names a file by its device (major:minor in hex) and inode; "->" marks a
    # process waiting for the lock, not holding it.
    found=$(awk -v want="$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) \
      $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$inode")" -v file="$file" \
      '$2 != "->" && $6 == want { print $5, file; exit }' /proc/locks)
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
  done
}

# Waits while another process holds the package manager, telling it once; fails past LOCK_WAIT.
wait_for_package_manager() {
  local holder pid waited=0
  while holder=$(lock_holder) && [ -n "$holder" ]; do
    pid=${holder%% *}
    if [ "$told_waiting" -eq 0 ]; then
      echo "Another package install holds the package manager (${holder#* }, process $pid," \
        "$(cat "/proc/$pid/comm" 2>/dev/null || echo gone)): waiting for it to finish" \
        "(up to $LOCK_WAIT s)..."
      told_waiting=1
    fi
    if [ "$waited" -ge "$LOCK_WAIT" ]; then
      echo "error: the package manager is still held by process $pid after $LOCK_WAIT s;" \
        "run this again when it is done (or set VT_APT_LOCK_WAIT)" >&2
      exit 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
}

# apt-get once the package manager is free. Another install may take it between the look and
# the run: apt-get waits for the dpkg lock itself, and a run that failed while a lock is held is
# run again once it is free.
apt_get() {
  local tries=0 status
  while true; do
    wait_for_package_manager
    status=0
    $SUDO apt-get -o DPkg::Lock::Timeout="$LOCK_WAIT" "$@" || status=$?
    [ "$status" -eq 0 ] && return 0
    if [ "$tries" -lt 3 ] && [ -n "$(lock_holder)" ]; then
      tries=$((tries + 1))
      continue
    fi
    return "$status"
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
