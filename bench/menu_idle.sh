#!/usr/bin/env bash
# The program at rest in its main menu: the peak resident memory of the whole process at the
# first menu frame (`--frames 1` quits right after it; with and without the splash pages), and
# the share of one core the idle, focused menu keeps busy (CPU time of all threads over wall
# time, after a few seconds' settling), with VSync on as shipped and off, beside the frames per
# second of that run (the log's "Frames shown" at exit over the run's wall time, start-up
# included): a run starved of CPU shows few frames, not a cheap menu.
#
# usage: bench/menu_idle.sh [--build DIR] [--seconds N] [--rounds N] [--window]
#   --build DIR  a build folder with the program and its packed data (default build)
#   --seconds N  idle seconds measured per run (default 20)
#   --rounds N   runs of each figure; medians are printed (default 3)
#   --window     on a real window instead: an X server of its own (Xvfb), the share of a core
#                of the idle menu with VSync on, at rest and with the pointer moving over it
#                (xdotool, 50 moves a second); no memory figures (`scripts/setup.sh --peers`
#                installs both)
# Headless: the offscreen video driver and no audio device. Needs /usr/bin/time.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
seconds=20
rounds=3
window=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --window) window=1; shift ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    *) echo "menu_idle.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$build/veltrassa" ] || { echo "menu_idle.sh: no program in $build" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "menu_idle.sh: /usr/bin/time is missing" >&2; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=none
work=$(mktemp -d /tmp/vt_idle_XXXXXX)
pid=""
xserver=""
mover=""
trap '[ -n "$mover" ] && kill "$mover" 2>/dev/null; [ -n "$pid" ] && kill "$pid" 2>/dev/null;
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
if [ "$window" = 1 ]; then
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "menu_idle.sh: $tool is missing (scripts/setup.sh --peers)" >&2; exit 1; }
  done
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xserver=$!
  sleep 1
  unset SDL_VIDEODRIVER
  export DISPLAY=$display
fi
# The program with what the build puts beside it, in a folder of its own.
cp "$build/veltrassa" "$build/oxrdata.arc" "$build/config.ini" "$work/"
cp -r "$build/localization" "$build/video" "$work/"
for module in "$build"/*.so; do [ -e "$module" ] && cp "$module" "$work/"; done
export XDG_DATA_HOME="$work/home"
mkdir -p "$XDG_DATA_HOME"

median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) exit; if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime of all threads
hz=$(getconf CLK_TCK)

peak() {  # peak MiB of a run to the first menu frame
  /usr/bin/time -o "$work/time" -f "%M" "$work/veltrassa" "$@" --frames 1 >/dev/null 2>&1 || true
  awk '{print $1 / 1024}' "$work/time"
}
idle() {  # idle VSYNC [MOVE]: "cores frames-per-second" of the idle menu (MOVE 1: the pointer moving)
  sed -i "s/VSync = [a-z]*/VSync = $1/" "$work/config.ini"
  rm -f "$XDG_DATA_HOME/Quellfar/oxr.log"
  local launched
  launched=$(date +%s.%N)
  (cd "$work" && exec ./veltrassa --no-splash) >/dev/null 2>&1 &
  pid=$!
  sleep 5
  if [ "${2:-0}" = 1 ]; then  # over the window (placed at 128,128), back and forth
    (i=0; while kill -0 "$pid" 2>/dev/null; do
       xdotool mousemove $((300 + (i * 7) % 600)) $((300 + (i * 5) % 400)); sleep 0.02; i=$((i + 1))
     done) >/dev/null 2>&1 &
    mover=$!
  fi
  local t0 c0 t1 c1
  t0=$(date +%s.%N); c0=$(ticks "$pid")
  sleep "$seconds"
  t1=$(date +%s.%N); c1=$(ticks "$pid")
  [ -n "$mover" ] && kill "$mover" 2>/dev/null; mover=""
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  pid=""
  local ended frames
  ended=$(date +%s.%N)
  frames=$(sed -n 's/.*Frames shown: \([0-9]*\).*/\1/p' "$XDG_DATA_HOME/Quellfar/oxr.log" 2>/dev/null | tail -1)
  awk -v c="$((c1 - c0))" -v hz="$hz" -v a="$t0" -v b="$t1" -v f="${frames:-0}" -v l="$launched" -v e="$ended" \
    'BEGIN { printf "%.3f %.1f\n", c / hz / (b - a), f / (e - l) }'
}

declare -A samples
m() { printf '%s' "${samples[$1]}" | grep -v '^$' | median; }
if [ "$window" = 1 ]; then
  for ((r = 1; r <= rounds; ++r)); do
    echo "round $r of $rounds" >&2
    read -r cores fps <<<"$(idle true 0)"
    samples[rest]+="$cores"$'\n'; samples[fps_rest]+="$fps"$'\n'
    read -r cores fps <<<"$(idle true 1)"
    samples[moving]+="$cores"$'\n'; samples[fps_moving]+="$fps"$'\n'
  done
  echo
  echo "machine load at the end (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores; a real window (Xvfb)"
  echo "| figure | median of $rounds | goal |"
  echo "|---|---|---|"
  printf '| idle focused main menu, VSync on, at rest: share of one core / frames per second | %.3f / %.1f | <= 0.25 |\n' "$(m rest)" "$(m fps_rest)"
  printf '| the same with the pointer moving over it | %.3f / %.1f | <= 0.4 |\n' "$(m moving)" "$(m fps_moving)"
  exit 0
fi
for ((r = 1; r <= rounds; ++r)); do
  echo "round $r of $rounds" >&2
  samples[peak_splash]+="$(cd "$work" && peak)"$'\n'
  samples[peak_nosplash]+="$(cd "$work" && peak --no-splash)"$'\n'
  read -r cores fps <<<"$(idle true)"
  samples[idle_on]+="$cores"$'\n'; samples[fps_on]+="$fps"$'\n'
  read -r cores fps <<<"$(idle false)"
  samples[idle_off]+="$cores"$'\n'; samples[fps_off]+="$fps"$'\n'
done
echo
echo "machine load at the end (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
echo "| figure | median of $rounds | goal |"
echo "|---|---|---|"
printf '| peak resident memory at the first menu frame, after the splash | %.1f MiB | <= 150 MiB |\n' "$(m peak_splash)"
printf '| the same without the splash (`--no-splash`) | %.1f MiB | <= 150 MiB |\n' "$(m peak_nosplash)"
printf '| idle focused main menu, VSync on: share of one core / frames per second | %.2f / %.1f | <= 0.4 / 60 |\n' "$(m idle_on)" "$(m fps_on)"
printf '| the same with VSync off | %.2f / %.1f | - |\n' "$(m idle_off)" "$(m fps_off)"
