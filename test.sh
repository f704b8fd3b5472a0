#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh
BUILD_DIR="${BUILD_DIR:-build}"
cd "$BUILD_DIR"
# The long label (the whole campaign played, about two minutes) runs only when asked for:
# `ctest -L long`.
ctest --no-tests=error --output-on-failure -j "${JOBS:-$(nproc)}" -LE long "$@"
