#!/usr/bin/env bash
# Formats every C++ source of the tree with the root .clang-format (`--check` only reports).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [ "${1:-}" = "--check" ]; then mode=(--dry-run -Werror); fi
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format "${mode[@]}"
