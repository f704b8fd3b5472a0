#!/usr/bin/env bash
# The program's threads under a sanitizer: builds with ThreadSanitizer into build-tsan/ (or with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/: `address`), then runs
#   - the picture decoder's tests (its workers and their jobs), and
#   - the game's states in the benchmark that starts and stops the whole program a dozen times in
#     one process (bench_states, State/game:, one second each), with the decoder's workers,
#   - the data scripts' tests: the data states and environment, the budget and what library calls
#     are charged, a file's own lines, the hostile files and scripts run by the real program, and
#     engine objects held by scripts across their free,
# again and again for the given minutes (at least one round). Each round's output is kept under
# $BUILD_DIR/sanitize-reports/ when it holds a report or fails; the last line sums the run up
# and says "no reports" when nothing was found.
#
# Usage: scripts/sanitize.sh [thread|address] [minutes]   (default: thread, one round)
#   JOBS=<n>   build jobs (default 2)
# Exits 1 when anything was found, 2 when the build failed.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
KIND="${1:-thread}"
MINUTES="${2:-0}"
case "$KIND" in
  thread) BUILD_DIR="${BUILD_DIR:-build-tsan}" ;;
  address) BUILD_DIR="${BUILD_DIR:-build-asan}" ;;
  *)
    echo "usage: scripts/sanitize.sh [thread|address] [minutes]" >&2
    exit 2
    ;;
esac
# The data scripts' step: each test program with the suites it runs, one process a suite (a suite
# of the real program may leave the game's tables as its hostile files left them).
LUA_TESTS=(test_platform_luaplus test_core test_shell test_uikit test_gameflow test_e2e_data)
LUA_SUITES=(
  'test_platform_luaplus LibraryCost*:BlockPoolLimit*:LazyGlobals*:State*:ChunkCache*:LiveObjects*'
  'test_core DataEnvironmentTest*:DataFileWorkTest*:DataStateTest*:LuaScriptTest*'
  'test_shell ConsoleScripts*'
  'test_uikit WidgetScripts*'
  'test_gameflow FlowScripts*'
  'test_e2e_data HostileLua*'
  'test_e2e_data HostileScripts*'
  'test_e2e_data HostileTables*'
  'test_e2e_data HostileJigsawLevel*'
  'test_e2e_data HeldObjects*'
  'test_e2e_data HostileMachinery*'
)
mkdir -p "$BUILD_DIR"
if ! SANITIZE="$KIND" BUILD_DIR="$BUILD_DIR" JOBS="${JOBS:-2}" ./scripts/build.sh \
  --target bench_states test_render "${LUA_TESTS[@]}" demo_data showcase_data >"$BUILD_DIR/sanitize-build.log" 2>&1; then
  echo "sanitize: the build failed (see $BUILD_DIR/sanitize-build.log)"
  exit 2
fi
BUILD="$(cd "$BUILD_DIR" && pwd)"

# Reports that are not ours to mend are listed in the suppression files (see each file).
export TSAN_OPTIONS="suppressions=$ROOT/scripts/tsan.supp:second_deadlock_stack=1:history_size=4${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:handle_abort=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:suppressions=$ROOT/scripts/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_NO_SIGNAL_HANDLERS=1 LC_ALL=C.UTF-8
export VT_STATE_SECONDS="${VT_STATE_SECONDS:-1}"

out="$BUILD/sanitize-reports"
mkdir -p "$out"
start=$(date +%s)
end=$((start + MINUTES * 60))
rounds=0
programs=0
found=0

# One step of a round: its output kept when it holds a report or fails.
step() {
  local name="$1"
  shift
  local log="$out/$rounds-$name.txt"
  local status=0
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -q -E "ERROR: [A-Za-z]+Sanitizer|WARNING: ThreadSanitizer|runtime error:|malloc\(\)|free\(\)" "$log"; then
    found=$((found + 1))
    what=$(grep -m1 -E "ERROR: [A-Za-z]+Sanitizer|WARNING: ThreadSanitizer|runtime error:|malloc\(\)|free\(\)" "$log" ||
      echo "exit status $status")
    echo "round $rounds, $name: $what (output: $log)"
  else
    rm -f "$log"
  fi
}

while :; do
  rounds=$((rounds + 1))
  step decoder "$BUILD/tests/test_render" --gtest_filter='ImageDecoder*:PictureTakenAhead*'
  for suite in "${LUA_SUITES[@]}"; do
    read -r program filter <<<"$suite"
    VT_GL_UNREAD_FRAMES=skip step "lua-${filter%%\**}" "$BUILD/tests/$program" --gtest_filter="$filter"
  done
  VT_IMAGE_DECODE_THREADS=2 step states "$BUILD/bench/bench_states" --benchmark_filter='State/game:'
  programs=$((programs + 12))
  [ "$(date +%s)" -lt "$end" ] || break
done
minutes=$(( ($(date +%s) - start + 30) / 60 ))
summary="sanitize ($KIND): $minutes min, $rounds rounds, about $programs program runs"
if [ "$found" -eq 0 ]; then
  echo "$summary: no reports"
else
  echo "$summary: $found with reports (listed above)"
fi
[ "$found" -eq 0 ]
