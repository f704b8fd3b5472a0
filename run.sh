#!/usr/bin/env bash
# Installs what is missing, builds the game and its data (not the tests and benchmarks), and
# starts it. Arguments go to the game (`./run.sh --help`).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh --target veltrassa demo_data
BUILD_DIR="${BUILD_DIR:-build}"
exec "$BUILD_DIR/veltrassa" "$@"
