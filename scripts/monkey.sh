#!/usr/bin/env bash
# Random play under AddressSanitizer and UndefinedBehaviorSanitizer: builds the showcase and the
# monkey tool (tools/monkey) with both sanitizers into build-asan/ (or $BUILD_DIR; with
# SANITIZE=thread under ThreadSanitizer into build-tsan/), then runs the
# monkey headless, one seed after another, for the given minutes. Every sanitizer report, crash
# and hang is written to $BUILD_DIR/monkey-reports/<seed>.txt and listed with the seed that reproduces
# it (`build-asan/monkey --seed <seed> --actions <n>`). The last line sums the run up: its
# minutes, seeds and actions, and "no reports" when nothing was found.
#
# Usage: scripts/monkey.sh [minutes]   (default 10)
#   MONKEY_SEED=<n>      the first seed (default: from the clock); later runs take the next ones
#   MONKEY_ACTIONS=<n>   actions per seed (default 3000)
#   MONKEY_HANG=<s>      a frame longer than this is a hang (default 60; 300 under ThreadSanitizer,
#                        whose start-up alone takes a minute on a loaded machine)
#   JOBS=<n>             build jobs (default 2)
#   SANITIZE=thread      ThreadSanitizer instead (build-tsan/, scripts/tsan.supp)
# Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
SANITIZE="${SANITIZE:-address}"
HANG="${MONKEY_HANG:-}"
case "$SANITIZE" in
  address) BUILD_DIR="${BUILD_DIR:-build-asan}" SAN_FLAG=-DVT_SANITIZE=ON HANG="${HANG:-60}" ;;
  thread) BUILD_DIR="${BUILD_DIR:-build-tsan}" SAN_FLAG=-DVT_TSAN=ON HANG="${HANG:-300}" ;;
  *)
    echo "monkey: SANITIZE is address or thread, not '$SANITIZE'" >&2
    exit 2
    ;;
esac
MINUTES="${1:-10}"
SEED="${MONKEY_SEED:-$(date +%s)}"
ACTIONS="${MONKEY_ACTIONS:-3000}"
JOBS="${JOBS:-2}"

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja "$SAN_FLAG" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if ! cmake --build "$BUILD_DIR" -j "$JOBS" --target monkey showcase_data >"$BUILD_DIR/monkey-build.log" 2>&1; then
  echo "monkey: the build failed (see $BUILD_DIR/monkey-build.log)"
  exit 2
fi
BUILD="$(cd "$BUILD_DIR" && pwd)"

# Reports that are not ours to mend are listed in the suppression files (see each file).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:handle_abort=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:suppressions=$ROOT/scripts/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export TSAN_OPTIONS="suppressions=$ROOT/scripts/tsan.supp:second_deadlock_stack=1:history_size=4${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

out="$BUILD/monkey-reports"
mkdir -p "$out"
start=$(date +%s)
end=$((start + MINUTES * 60))
first=$SEED
found=0
runs=0
done_actions=0
while [ "$(date +%s)" -lt "$end" ]; do
  left=$((end - $(date +%s)))
  [ "$left" -lt 1 ] && left=1
  status=0
  "$BUILD/monkey" --seed "$SEED" --actions "$ACTIONS" --seconds "$left" --hang-seconds "$HANG" \
    > "$out/$SEED.out" 2> "$out/$SEED.txt" || status=$?
  runs=$((runs + 1))
  n=$(sed -n 's/^monkey: seed [0-9]*: \([0-9]*\) actions.*/\1/p' "$out/$SEED.out" | head -n1)
  done_actions=$((done_actions + ${n:-0}))
  if [ "$status" -ne 0 ] || [ -s "$out/$SEED.txt" ]; then
    found=$((found + 1))
    what=$(grep -m1 -E "ERROR: [A-Za-z]+Sanitizer|WARNING: ThreadSanitizer|runtime error|monkey: hang|monkey:" "$out/$SEED.txt" \
      || echo "exit status $status")
    echo "seed $SEED: $what (report: $out/$SEED.txt; again: $BUILD/monkey --seed $SEED --actions $ACTIONS)"
  else
    rm -f "$out/$SEED.txt" "$out/$SEED.out"
  fi
  SEED=$((SEED + 1))
done
minutes=$(( ($(date +%s) - start + 30) / 60 ))
summary="monkey: $minutes min, $runs runs (seeds $first..$((SEED - 1))), $done_actions actions"
if [ "$found" -eq 0 ]; then
  echo "$summary: no reports"
else
  echo "$summary: $found with reports (listed above)"
fi
[ "$found" -eq 0 ]
