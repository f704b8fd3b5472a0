#!/usr/bin/env bash
# A soak of the showcase: the menu, then a room of the chapter, 10 minutes each (the real
# window and renderer offscreen, the real clock), the resident memory of the process printed
# every 30 s as it runs. With VSync on as shipped unless --no-vsync.
#
# usage: bench/soak.sh [--build DIR] [--minutes N] [--every S] [--room NAME] [--no-vsync] [--short]
#   --build DIR   a build folder with bench_soak and the showcase's data (default build)
#   --minutes N   minutes of each phase (default 10; fractions allowed)
#   --every S     seconds between samples (default 30)
#   --room NAME   the room of infos/room.lua for the second phase (default lamp_room)
#   --no-vsync    frames uncapped
#   --short       a smoke check: 20 s per phase, a sample every 5 s
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
minutes=10
every=30
room=lamp_room
vsync=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    --every) every="$2"; shift 2 ;;
    --room) room="$2"; shift 2 ;;
    --no-vsync) vsync=0; shift ;;
    --short) minutes=0.34; every=5; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$build/bench/bench_soak" ] || { echo "soak.sh: no bench/bench_soak in $build" >&2; exit 1; }
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-none}"
echo "machine load (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
VT_SOAK_MINUTES="$minutes" VT_SOAK_SAMPLE_SECONDS="$every" VT_SOAK_ROOM="$room" \
  "$build/bench/bench_soak" --benchmark_filter="SoakMenuRoom/vsync:$vsync/"
