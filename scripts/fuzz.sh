#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and undefined-behaviour sanitizers)
# into build-fuzz/ (or $BUILD_DIR), makes seed files for each from the demo data, runs the
# targets and writes a report of executions and crashes per target.
#
# Usage: scripts/fuzz.sh [target[@kind][:seconds]...]  (targets: names of fuzz/*.cpp; default
#   all; the structured_* targets take a kind, e.g. structured_data@story, to feed every input
#   to that one loader: VT_FUZZ_KIND; an unknown kind lists the kinds)
#   FUZZ_TIME=<seconds>   longest run of a target without its own seconds (default 60)
#   FUZZ_RUNS=<count>     stop a target after this many executions (default: no limit)
#   FUZZ_JOBS=<n>         targets run at once, one core each (default 1)
#   JOBS=<n>              build jobs (default 2)
# Corpora grow in $BUILD_DIR/fuzz-corpus/<target>/ (kept between runs); crashing inputs go to
# $BUILD_DIR/fuzz-corpus/<target>-crash-*; the report is $BUILD_DIR/fuzz-report.md.
# Exits 1 when a target found a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
BUILD_DIR="${BUILD_DIR:-build-fuzz}"
FUZZ_TIME="${FUZZ_TIME:-60}"
FUZZ_RUNS="${FUZZ_RUNS:--1}"
FUZZ_JOBS="${FUZZ_JOBS:-1}"
JOBS="${JOBS:-2}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is missing; install it with scripts/setup.sh --fuzz" >&2
  exit 1
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DVT_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
BUILD="$(cd "$BUILD_DIR" && pwd)"

targets=()
declare -A seconds_of
for arg in "$@"; do
  t="${arg%%:*}"
  targets+=("$t")
  [ "$t" != "$arg" ] && seconds_of[$t]="${arg#*:}"
done
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
build_targets=(arctool langbin fuzzseeds)
for t in "${targets[@]}"; do build_targets+=("fuzz_${t%%@*}"); done
cmake --build "$BUILD" -j "$JOBS" --target "${build_targets[@]}"

# Seeds: the fuzzseeds tool writes one folder per target from both data folders; the archive and
# language targets get what arctool and langbin make of the demo data.
seeds="$BUILD/fuzz-seeds"
rm -rf "$seeds"
"$BUILD/fuzzseeds" "$ROOT/examples/showcase/data" "$ROOT/data" "$seeds"
mkdir -p "$seeds/archive" "$seeds/langbin"
"$BUILD/arctool" pack --keys "$ROOT/data/scripts" "$seeds/archive/scripts.arc" > /dev/null
"$BUILD/arctool" pack "$ROOT/data/fonts" "$seeds/archive/fonts.arc" > /dev/null
for txt in "$ROOT"/data/localization/*.txt; do
  "$BUILD/langbin" "$txt" "$seeds/langbin/$(basename "$txt" .txt).bin" > /dev/null
done

# Leak reports of libraries that are not ours to mend (see the file).
export LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Text inputs are kept short: every run of the Lua and console targets costs time per byte.
max_len() {
  case "$1" in
    lua_data | lua_translate | bitmap_font | console_paste | string_pack) echo 4096 ;;
    game_tables*) echo 16384 ;;  # the demo's tables as they stand, the longest (shop.lua) 11 KB
    *) echo 0 ;;  # libFuzzer's default: the largest seed, at least 4096
  esac
}

# One target: its corpus starts from the seeds; libFuzzer's final statistics give the count.
run_target() {
  local t="$1" corpus="$BUILD/fuzz-corpus/$1" log="$BUILD/fuzz-logs/$1.log"
  local binary="${t%%@*}" kind=""
  [ "$binary" != "$t" ] && kind="${t#*@}"
  mkdir -p "$corpus" "$BUILD/fuzz-logs"
  [ -d "$seeds/$binary" ] && cp -n "$seeds/$binary"/* "$corpus"/ 2>/dev/null || true
  local start status=0
  start=$(date +%s)
  VT_FUZZ_KIND="$kind" "$BUILD/fuzz/fuzz_$binary" -max_total_time="${seconds_of[$t]:-$FUZZ_TIME}" -runs="$FUZZ_RUNS" -rss_limit_mb=2048 \
    -max_len="$(max_len "$t")" -timeout=60 -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-corpus/$t-" "$corpus" \
    > "$log" 2>&1 || status=$?
  local runs seconds crashes
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  seconds=$(( $(date +%s) - start ))
  crashes=$(find "$BUILD/fuzz-corpus" -maxdepth 1 -name "$t-*" -newer "$log.start" | wc -l)
  [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ] && crashes=1
  echo "| $t | ${runs:-?} | $seconds | $crashes |" > "$BUILD/fuzz-logs/$t.row"
  echo "fuzz_$t: ${runs:-?} executions in ${seconds} s, $crashes failure(s) (log: $log)"
}

echo "| target | executions | seconds | crashes |" > "$BUILD/fuzz-report.md"
echo "|---|---|---|---|" >> "$BUILD/fuzz-report.md"
running=0
for t in "${targets[@]}"; do
  mkdir -p "$BUILD/fuzz-logs"
  touch "$BUILD/fuzz-logs/$t.log.start"
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$FUZZ_JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
for t in "${targets[@]}"; do
  cat "$BUILD/fuzz-logs/$t.row" >> "$BUILD/fuzz-report.md"
  if [ "$(cut -d'|' -f5 < "$BUILD/fuzz-logs/$t.row" | tr -d ' ')" != "0" ]; then status=1; fi
done
cat "$BUILD/fuzz-report.md"
exit $status
