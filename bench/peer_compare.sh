#!/usr/bin/env bash
# Runs our benchmarks beside the peer engine's cases (LÖVE 11, Debian package `love`), pair by
# pair in one session (ours, peer, ours, peer, ...), because the machines are shared and noisy:
# only ratios from one run mean anything. Prints a Markdown table of medians and ratios.
# The sprite case also runs the second peer's program (shared/anchors/sfml: SFML 2.5's hand-built
# vertex array of quads, built here with g++) on its own Xvfb server, when `libsfml-dev` and
# `Xvfb` are installed (`scripts/setup.sh --peers`).
#
# usage: bench/peer_compare.sh [--rounds N] [--build DIR] [--peer DIR] [--startup-only]
#   --rounds N  pairs per case (default 5)
#   --build DIR a Release build folder (default build-rel: BUILD_DIR=build-rel
#               BUILD_TYPE=Release ./scripts/build.sh)
#   --peer DIR  the peer's cases (default: shared/anchors/love beside the repository or its
#               worktree folder)
#   --startup-only  only the start-up and memory pairs
#   --no-sfml   leave the second peer out
# Needs `love`, python3 (the peer's data generator) and /usr/bin/time. Headless: the offscreen
# video driver and dummy audio are set here.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
rounds=5
build=build-rel
startup_only=0
sfml=1
peer=""
for candidate in "$root/../shared/anchors/love" "$root/../../shared/anchors/love"; do
  if [ -z "$peer" ] && [ -d "$candidate" ]; then peer=$candidate; fi
done
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --peer) peer="$2"; shift 2 ;;
    --startup-only) startup_only=1; shift ;;
    --no-sfml) sfml=0; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "peer_compare.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in love python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "peer_compare.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$build/veltrassa" ] || { echo "peer_compare.sh: no program in $build" >&2; exit 1; }
[ -n "$peer" ] && [ -d "$peer" ] || { echo "peer_compare.sh: no peer cases in $peer" >&2; exit 1; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LA_NOAUDIO=1
work=$(mktemp -d /tmp/vt_peer_XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$peer"/. "$work/"
chmod -R u+w "$work"
for d in firstframe floor loader sprites particles gen; do cp "$work/conf.lua" "$work/$d/"; done
mkdir -p "$work/assets"
(cd "$work" && love gen "$work/assets" >/dev/null 2>&1)
cp "$work/assets/bg.png" "$work/firstframe/"
cp "$work/assets/sprite.png" "$work/sprites/"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/firstframe/"
(cd "$work" && python3 gen-data.py)
export XDG_DATA_HOME="$work/home"
mkdir -p "$XDG_DATA_HOME"

# The second peer: its sprite program, the first peer's positions, and an X server of its own.
sfml_dir="$peer/../sfml"
xvfb_pid=""
if [ "$sfml" = 1 ] && [ "$startup_only" = 0 ]; then
  if [ -f "$sfml_dir/sprites.cpp" ] && command -v Xvfb >/dev/null &&
    g++ -O3 -DNDEBUG -std=c++17 "$sfml_dir/sprites.cpp" -o "$work/sfml_sprites" \
      -lsfml-graphics -lsfml-window -lsfml-system -lGL 2>"$work/sfml_build.log"; then
    mkdir -p "$work/dumppos"
    cp "$sfml_dir/dumppos/"*.lua "$work/dumppos/"
    (cd "$work" && love dumppos "$work/pos.txt" 10000 >/dev/null 2>&1)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xdisplay" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/xdisplay" ] && break; sleep 0.1; done
    sfml_display=":$(head -1 "$work/xdisplay")"
    trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
  else
    echo "peer_compare.sh: the SFML case is left out (no libsfml-dev, Xvfb or sources)" >&2
    sfml=0
  fi
fi

# value NAME TEXT: the number after NAME= in TEXT (the first of "mean/median" pairs).
value() { grep -o "$1=[0-9.e+k-]*" <<<"$2" | head -1 | sed "s/^$1=//; s/k$/e3/"; }
median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) exit; if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

declare -A samples
add() { samples[$1]+="$2"$'\n'; }

ours_sprites() {  # ours_sprites N SNAP: SNAP 0 draws the peer's picture, 1 the game's snapped one
  local out key=$1
  [ "$2" = 1 ] && key="$1_snap"
  out=$("$build/bench/bench_sprites" --benchmark_filter="PeerSprites/sprites:$1/snap:$2/" 2>/dev/null)
  add "ours_cpu_$key" "$(value cpu_ms_per_frame "$out")"
  add "ours_main_$key" "$(value main_cpu_ms_per_frame "$out")"
  add "ours_fps_$key" "$(value fps "$out")"
}
peer_sprites() {
  local out
  out=$(cd "$work" && love sprites draw "$1" 300 2>/dev/null)
  add "peer_cpu_$1" "$(value process_cpu_ms "$out")"
  add "peer_main_$1" "$(value mainthread_cpu_ms "$out")"
  add "peer_fps_$1" "$(value fps "$out")"
}
sfml_sprites() {  # SFML 2.5: one sf::VertexArray of quads rebuilt each frame, one draw
  local out
  out=$(cd "$work" && DISPLAY="$sfml_display" ./sfml_sprites batch "$1" 300 - sprites/sprite.png \
    pos.txt 2>/dev/null)
  add "sfml_cpu_$1" "$(value process_cpu_ms "$out")"
  add "sfml_main_$1" "$(value mainthread_cpu_ms "$out")"
  add "sfml_fps_$1" "$(value fps "$out")"
}
ours_loader() {  # warm: compiled chunks kept from the previous pass; cold: parsed each time
  local out
  out=$("$build/bench/bench_lua" --benchmark_filter=PeerDataFiles/1 2>/dev/null)
  add ours_files "$(value items_per_second "$out")"
  out=$("$build/bench/bench_lua" --benchmark_filter=PeerDataFiles/0 2>/dev/null)
  add ours_files_cold "$(value items_per_second "$out")"
}
peer_loader() {
  local out
  out=$(cd "$work" && love loader 5 2>/dev/null)
  add peer_files "$(for p in 2 3 4 5; do value "pass${p}_files_per_s" "$out"; done | median)"
}
startup() {  # startup NAME COMMAND...: seconds, CPU seconds (user + system) and peak KiB
  local e m u s
  /usr/bin/time -o "$work/time" -f "%e %M %U %S" "${@:2}" >/dev/null 2>&1 || true
  read -r e m u s < <(tail -1 "$work/time")
  add "$1_start" "$e"
  add "$1_rss" "$m"
  add "$1_cpu" "$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')"
}

# Start-up runs to the first presented picture, the splash's first page, and quits there
# (--presents 1; older builds lack the option). The peer's case quits after its first frame.
has_presents=0
if timeout 10 "$build/veltrassa" --help 2>/dev/null | grep -q -- --presents; then has_presents=1; fi

for ((r = 1; r <= rounds; ++r)); do
  echo "round $r of $rounds" >&2
  if [ "$startup_only" = 0 ]; then
    for n in 10000 1; do
      ours_sprites "$n" 0
      peer_sprites "$n"
      if [ "$sfml" = 1 ]; then sfml_sprites "$n"; fi
    done
    ours_sprites 10000 1
    ours_loader; peer_loader
  fi
  for k in 1 2 3; do
    if [ "$has_presents" = 1 ]; then
      # The peer's case runs with its audio module off (LA_NOAUDIO); ours without an audio
      # device is the same (the game then runs silent), and with the dummy device for reference.
      startup ours env SDL_AUDIODRIVER=none "$build/veltrassa" --presents 1
      startup ours_audio "$build/veltrassa" --presents 1
    fi
    startup peer sh -c "cd '$work' && exec love firstframe"
  done
  [ "$startup_only" = 1 ] && continue
  out=$("$build/bench/bench_data" 2>/dev/null)
  add archive_fs "$(grep BM_ReadArchiveViaFileSystem <<<"$out" | grep -o 'bytes_per_second=[0-9.]*[GM]' | sed 's/bytes_per_second=//; s/G$/e3/; s/M$//')"
  add archive_plain "$(grep BM_PlainInflateSameEntries <<<"$out" | grep -o 'bytes_per_second=[0-9.]*[GM]' | sed 's/bytes_per_second=//; s/G$/e3/; s/M$//')"
done

m() { printf '%s' "${samples[$1]:-}" | grep -v '^$' | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
row() {  # row CASE OURS PEER GOAL UNIT; nothing for a case that did not run
  [ -n "$2" ] && [ -n "$3" ] || return 0
  printf '| %s | %s %s | %s %s | %s | %s |\n' "$1" "$(printf '%.4g' "$2")" "$5" \
    "$(printf '%.4g' "$3")" "$5" "$(ratio "$2" "$3")" "$4"
}
echo
echo "| case | ours | peer | ratio ours/peer | goal |"
echo "|---|---|---|---|---|"
row "10,000 sprites, the same picture (sub-pixel, filtered): CPU of all threads per frame" \
  "$(m ours_cpu_10000)" "$(m peer_cpu_10000)" "<= 0.8" ms
row "the same: main-thread CPU per frame" "$(m ours_main_10000)" "$(m peer_main_10000)" "<= 1.0" ms
row "the same: frames per second" "$(m ours_fps_10000)" "$(m peer_fps_10000)" ">= 1.25" ""
row "against SFML's vertex array, the same picture: CPU of all threads per frame" \
  "$(m ours_cpu_10000)" "$(m sfml_cpu_10000)" "-" ms
row "against SFML, the same: main-thread CPU per frame" "$(m ours_main_10000)" \
  "$(m sfml_main_10000)" "<= 1.0" ms
row "against SFML, the same: frames per second" "$(m ours_fps_10000)" "$(m sfml_fps_10000)" "-" ""
row "10,000 sprites, ours snapped to whole pixels (texels sampled 1:1): CPU of all threads" \
  "$(m ours_cpu_10000_snap)" "$(m peer_cpu_10000)" "-" ms
row "the same: frames per second" "$(m ours_fps_10000_snap)" "$(m peer_fps_10000)" "-" ""
row "1 sprite: CPU of all threads per frame" "$(m ours_cpu_1)" "$(m peer_cpu_1)" "<= 1.0" ms
row "1 sprite against SFML: CPU of all threads per frame" "$(m ours_cpu_1)" "$(m sfml_cpu_1)" "-" ms
row "1 sprite against SFML: main-thread CPU per frame" "$(m ours_main_1)" "$(m sfml_main_1)" "-" ms
row "start-up to the first presented picture, whole process (audio off, as the peer's case)" \
  "$(m ours_start)" "$(m peer_start)" "<= 0.8" s
row "the same with our dummy audio device open" "$(m ours_audio_start)" "$(m peer_start)" "-" s
row "start-up to the first presented picture: CPU of the whole process (user + system, audio off)" \
  "$(m ours_cpu)" "$(m peer_cpu)" "<= 0.7" s
[ -n "$(m ours_rss)" ] && row "peak resident memory of that run (audio off)" \
  "$(awk -v k="$(m ours_rss)" 'BEGIN{print k/1024}')" \
  "$(awk -v k="$(m peer_rss)" 'BEGIN{print k/1024}')" "<= 0.9" MiB
row "1,000 Lua data files, a fresh state each" "$(m ours_files)" "$(m peer_files)" ">= 2.0" files/s
row "the same, every file parsed again (first load)" "$(m ours_files_cold)" "$(m peer_files)" \
  "-" files/s
row "50 MB archive through the file system vs plain inflate" "$(m archive_fs)" \
  "$(m archive_plain)" ">= 0.95" MB/s
