#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $BUILD_DIR) and runs each one
# for a bounded time: FUZZ_TIME seconds (default 60). Seeds are made with the project's tools.
# Usage: scripts/fuzz.sh [target...]   (targets: the names of fuzz/*.cpp; default all)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-fuzz}"
FUZZ_TIME="${FUZZ_TIME:-60}"
JOBS="${JOBS:-2}"

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DVT_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
build_targets=(arctool langbin)
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${build_targets[@]}"

# Seed corpora: a small archive and a small language file.
seeds="$BUILD_DIR/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds/tree/ui" "$seeds/archive" "$seeds/langbin"
printf 'Panel = { Pos = { 0.5, 0.5 } }\n' > "$seeds/tree/ui/main.ui"
head -c 3000 /dev/zero | tr '\0' 'a' > "$seeds/tree/ui/big.lua"
printf 'x' > "$seeds/tree/config.ini"
"$BUILD_DIR/arctool" pack --keys "$seeds/tree" "$seeds/archive/seed.arc" > /dev/null
printf 'OK_TXT = OK\nHELLO_TXT = Hello %%PARAM%%\\n\xc3\xa9 \xf0\x9f\x98\x80\n' > "$seeds/lang.txt"
"$BUILD_DIR/langbin" "$seeds/lang.txt" "$seeds/langbin/seed.bin" > /dev/null

status=0
for t in "${targets[@]}"; do
  corpus="$BUILD_DIR/fuzz-corpus/$t"
  mkdir -p "$corpus"
  [ -d "$seeds/$t" ] && cp -n "$seeds/$t"/* "$corpus"/ 2>/dev/null || true
  echo "== fuzz_$t for ${FUZZ_TIME}s"
  if ! "$BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$FUZZ_TIME" -rss_limit_mb=2048 \
       -artifact_prefix="$BUILD_DIR/fuzz-corpus/$t-" "$corpus"; then
    echo "fuzz_$t found a failure (see $BUILD_DIR/fuzz-corpus/$t-*)" >&2
    status=1
  fi
done
exit $status
