#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). Extra arguments go to the build tool, e.g.
# `--target veltrassa demo_data` for the game alone. A BUILD_TYPE given for an existing build
# folder reconfigures it.
# SANITIZE=address builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/,
# SANITIZE=thread with ThreadSanitizer into build-tsan/ (BUILD_DIR still overrides the folder).
set -euo pipefail
cd "$(dirname "$0")/.."
SANITIZE="${SANITIZE:-}"
case "$SANITIZE" in
  "") DEFAULT_DIR=build SAN_FLAGS=() ;;
  address) DEFAULT_DIR=build-asan SAN_FLAGS=(-DVT_SANITIZE=ON) ;;
  thread) DEFAULT_DIR=build-tsan SAN_FLAGS=(-DVT_TSAN=ON) ;;
  *)
    echo "build.sh: SANITIZE is address or thread, not '$SANITIZE'" >&2
    exit 2
    ;;
esac
BUILD_DIR="${BUILD_DIR:-$DEFAULT_DIR}"
JOBS="${JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    ${SAN_FLAGS[@]+"${SAN_FLAGS[@]}"}
elif [ -n "${BUILD_TYPE:-}" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
else
  cmake -S . -B "$BUILD_DIR" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS" "$@"
