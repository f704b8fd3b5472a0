#!/usr/bin/env bash
# Regenerates the game's music (data/music: the main theme, nine level themes, eight stings) and
# the sounds of its events (data/sounds/events) with the soundgen tool (build it first). The
# sound bank (data/sounds/soundbank.lua) names an entry for every event of the game's catalogue.
set -euo pipefail
cd "$(dirname "$0")/.."
S="${SOUNDGEN:-${BUILD_DIR:-build}/soundgen}"
M=data/music
E=data/sounds/events
mkdir -p $M $E
R="--rate 22050"

# --- themes: music-box tunes of sixty-four beats (A A B A: a motif over a four-chord bar pattern,
# a second voice on the chord tones, a bass a bar), each in a key and at a pace of its own; the
# menu's theme the slowest. Written out once from seeds; edit the notes here.
theme() {  # name beat notes harmony bass
  $S melody "$M/$1.ogg" --loop 1 --beat "$2" --ring 1.2 --amp 0.5 $R --bass-beats 4 \
    --notes "$3" --harmony "$4" --bass "$5"
}
theme theme_main 0.26 \
  "G-5 --- E-5 --- C-6 B-5 A-5 B-5 C-6 --- A-5 --- B-5 --- A-5 G-5 G-5 --- E-5 --- C-6 B-5 A-5 B-5 C-6 --- A-5 --- B-5 A-5 G-5 --- A-5 G-5 F-5 G-5 G-5 A-5 B-5 D-6 E-5 --- G-5 B-5 E-6 --- C-6 --- G-5 --- E-5 --- C-6 B-5 A-5 B-5 C-6 --- A-5 --- B-5 A-5 C-6 ---" \
  "C-4 E-4 G-4 E-4 A-4 C-5 E-5 C-5 F-4 A-4 C-5 A-4 G-4 B-4 D-5 B-4 C-4 E-4 G-4 E-4 A-4 C-5 E-5 C-5 F-4 A-4 C-5 A-4 G-4 B-4 D-5 B-4 F-4 A-4 C-5 A-4 G-4 B-4 D-5 B-4 E-4 G-4 B-4 G-4 A-4 C-5 E-5 C-5 C-4 E-4 G-4 E-4 A-4 C-5 E-5 C-5 F-4 A-4 C-5 A-4 G-4 B-4 D-5 B-4" \
  "C-2 A-2 F-2 G-2 C-2 A-2 F-2 G-2 F-2 G-2 E-2 A-2 C-2 A-2 F-2 G-2"
theme theme_level1 0.22 \
  "D-5 E-5 F#5 --- D-6 B-5 A-5 G-5 C#6 B-5 A-5 B-5 A-5 --- F#5 --- D-5 E-5 F#5 --- D-6 B-5 A-5 G-5 C#6 B-5 A-5 B-5 F#5 E-5 D-5 --- B-5 --- D-6 F#6 D-6 --- B-5 --- G-5 --- F#5 E-5 E-6 --- C#6 --- D-5 E-5 F#5 --- D-6 B-5 A-5 G-5 C#6 B-5 A-5 B-5 F#5 E-5 D-6 ---" \
  "D-4 F#4 A-4 F#4 G-4 B-4 D-5 B-4 A-4 C#5 E-5 C#5 D-4 F#4 A-4 F#4 D-4 F#4 A-4 F#4 G-4 B-4 D-5 B-4 A-4 C#5 E-5 C#5 D-4 F#4 A-4 F#4 B-4 D-5 F#5 D-5 G-4 B-4 D-5 B-4 E-4 G-4 B-4 G-4 A-4 C#5 E-5 C#5 D-4 F#4 A-4 F#4 G-4 B-4 D-5 B-4 A-4 C#5 E-5 C#5 D-4 F#4 A-4 F#4" \
  "D-2 G-2 A-2 D-2 D-2 G-2 A-2 D-2 B-2 G-2 E-2 A-2 D-2 G-2 A-2 D-2"
theme theme_level2 0.21 \
  "B-5 --- G#5 --- G#6 E-6 D#6 C#6 F#5 --- A-5 C#6 B-5 --- D#6 F#6 B-5 --- G#5 --- G#6 E-6 D#6 C#6 F#5 --- A-5 C#6 D#6 C#6 B-5 --- A-5 C#6 E-6 C#6 E-5 F#5 G#5 B-5 A-5 --- C#6 E-6 D#6 C#6 B-5 C#6 B-5 --- G#5 --- G#6 E-6 D#6 C#6 F#5 --- A-5 C#6 D#6 C#6 E-6 ---" \
  "E-4 G#4 B-4 G#4 C#5 E-5 G#5 E-5 F#4 A-4 C#5 A-4 B-4 D#5 F#5 D#5 E-4 G#4 B-4 G#4 C#5 E-5 G#5 E-5 F#4 A-4 C#5 A-4 B-4 D#5 F#5 D#5 A-4 C#5 E-5 C#5 E-4 G#4 B-4 G#4 A-4 C#5 E-5 C#5 B-4 D#5 F#5 D#5 E-4 G#4 B-4 G#4 C#5 E-5 G#5 E-5 F#4 A-4 C#5 A-4 B-4 D#5 F#5 D#5" \
  "E-2 C#3 F#2 B-2 E-2 C#3 F#2 B-2 A-2 E-2 A-2 B-2 E-2 C#3 F#2 B-2"
theme theme_level3 0.25 \
  "G-5 A-5 B-5 D-6 E-6 --- D-6 C-6 D-6 B-5 A-5 G-5 D-6 E-6 F#6 A-6 G-5 A-5 B-5 D-6 E-6 --- D-6 C-6 D-6 B-5 A-5 G-5 F#6 E-6 D-6 --- E-6 F#6 G-6 B-6 A-5 B-5 C-6 E-6 A-6 --- F#6 --- D-6 E-6 F#6 --- G-5 A-5 B-5 D-6 E-6 --- D-6 C-6 D-6 B-5 A-5 G-5 F#6 E-6 G-6 ---" \
  "G-4 B-4 D-5 B-4 C-5 E-5 G-5 E-5 G-4 B-4 D-5 B-4 D-5 F#5 A-5 F#5 G-4 B-4 D-5 B-4 C-5 E-5 G-5 E-5 G-4 B-4 D-5 B-4 D-5 F#5 A-5 F#5 E-5 G-5 B-5 G-5 A-4 C-5 E-5 C-5 D-5 F#5 A-5 F#5 D-5 F#5 A-5 F#5 G-4 B-4 D-5 B-4 C-5 E-5 G-5 E-5 G-4 B-4 D-5 B-4 D-5 F#5 A-5 F#5" \
  "G-2 C-3 G-2 D-3 G-2 C-3 G-2 D-3 E-3 A-2 D-3 D-3 G-2 C-3 G-2 D-3"
theme theme_level4 0.23 \
  "E-6 --- C#6 --- G#6 F#6 E-6 F#6 C#7 A-6 G#6 F#6 A-6 F#6 E-6 D-6 E-6 --- C#6 --- G#6 F#6 E-6 F#6 C#7 A-6 G#6 F#6 F#6 E-6 D-6 --- D-6 --- C#6 B-5 E-6 F#6 G#6 --- A-5 --- C#6 E-6 G#6 --- F#6 E-6 E-6 --- C#6 --- G#6 F#6 E-6 F#6 C#7 A-6 G#6 F#6 F#6 E-6 A-6 ---" \
  "A-4 C#5 E-5 C#5 E-5 G#5 B-5 G#5 F#5 A-5 C#6 A-5 D-5 F#5 A-5 F#5 A-4 C#5 E-5 C#5 E-5 G#5 B-5 G#5 F#5 A-5 C#6 A-5 D-5 F#5 A-5 F#5 B-4 D-5 F#5 D-5 E-5 G#5 B-5 G#5 A-4 C#5 E-5 C#5 E-5 G#5 B-5 G#5 A-4 C#5 E-5 C#5 E-5 G#5 B-5 G#5 F#5 A-5 C#6 A-5 D-5 F#5 A-5 F#5" \
  "A-2 E-3 F#3 D-3 A-2 E-3 F#3 D-3 B-2 E-3 A-2 E-3 A-2 E-3 F#3 D-3"
theme theme_level5 0.19 \
  "F-5 G-5 A-5 C-6 D-6 --- A#5 --- F-6 --- D-6 --- C-6 E-6 G-6 E-6 F-5 G-5 A-5 C-6 D-6 --- A#5 --- F-6 --- D-6 --- E-6 D-6 C-6 --- F-6 --- E-6 D-6 A-5 --- C-6 E-6 A#5 C-6 D-6 F-6 E-6 D-6 C-6 D-6 F-5 G-5 A-5 C-6 D-6 --- A#5 --- F-6 --- D-6 --- E-6 D-6 F-6 ---" \
  "F-4 A-4 C-5 A-4 G-4 A#4 D-5 A#4 A#4 D-5 F-5 D-5 C-5 E-5 G-5 E-5 F-4 A-4 C-5 A-4 G-4 A#4 D-5 A#4 A#4 D-5 F-5 D-5 C-5 E-5 G-5 E-5 D-5 F-5 A-5 F-5 A-4 C-5 E-5 C-5 A#4 D-5 F-5 D-5 C-5 E-5 G-5 E-5 F-4 A-4 C-5 A-4 G-4 A#4 D-5 A#4 A#4 D-5 F-5 D-5 C-5 E-5 G-5 E-5" \
  "F-2 G-2 A#2 C-3 F-2 G-2 A#2 C-3 D-3 A-2 A#2 C-3 F-2 G-2 A#2 C-3"
theme theme_level6 0.24 \
  "E-5 --- D-5 C-5 E-5 F-5 G-5 --- C-6 A-5 G-5 F-5 G-5 A-5 B-5 D-6 E-5 --- D-5 C-5 E-5 F-5 G-5 --- C-6 A-5 G-5 F-5 B-5 A-5 G-5 --- A-5 B-5 C-6 --- C-6 A-5 G-5 F-5 F-5 --- E-5 D-5 G-5 A-5 B-5 --- E-5 --- D-5 C-5 E-5 F-5 G-5 --- C-6 A-5 G-5 F-5 B-5 A-5 C-6 ---" \
  "C-4 E-4 G-4 E-4 E-4 G-4 B-4 G-4 F-4 A-4 C-5 A-4 G-4 B-4 D-5 B-4 C-4 E-4 G-4 E-4 E-4 G-4 B-4 G-4 F-4 A-4 C-5 A-4 G-4 B-4 D-5 B-4 A-4 C-5 E-5 C-5 F-4 A-4 C-5 A-4 D-4 F-4 A-4 F-4 G-4 B-4 D-5 B-4 C-4 E-4 G-4 E-4 E-4 G-4 B-4 G-4 F-4 A-4 C-5 A-4 G-4 B-4 D-5 B-4" \
  "C-2 E-2 F-2 G-2 C-2 E-2 F-2 G-2 A-2 F-2 D-2 G-2 C-2 E-2 F-2 G-2"
theme theme_level7 0.21 \
  "G-5 A-5 B-5 --- E-6 --- G-6 B-6 C-6 E-6 G-6 E-6 D-6 --- F#6 A-6 G-5 A-5 B-5 --- E-6 --- G-6 B-6 C-6 E-6 G-6 E-6 F#6 E-6 D-6 --- F#6 D-6 C-6 B-5 E-6 F#6 G-6 --- E-6 C-6 B-5 A-5 D-6 E-6 F#6 --- G-5 A-5 B-5 --- E-6 --- G-6 B-6 C-6 E-6 G-6 E-6 F#6 E-6 G-6 ---" \
  "G-4 B-4 D-5 B-4 E-5 G-5 B-5 G-5 C-5 E-5 G-5 E-5 D-5 F#5 A-5 F#5 G-4 B-4 D-5 B-4 E-5 G-5 B-5 G-5 C-5 E-5 G-5 E-5 D-5 F#5 A-5 F#5 B-4 D-5 F#5 D-5 E-5 G-5 B-5 G-5 A-4 C-5 E-5 C-5 D-5 F#5 A-5 F#5 G-4 B-4 D-5 B-4 E-5 G-5 B-5 G-5 C-5 E-5 G-5 E-5 D-5 F#5 A-5 F#5" \
  "G-2 E-3 C-3 D-3 G-2 E-3 C-3 D-3 B-2 E-3 A-2 D-3 G-2 E-3 C-3 D-3"
theme theme_level8 0.25 \
  "D-5 E-5 F#5 A-5 B-5 --- A-5 G-5 D-6 C#6 B-5 C#6 C#6 B-5 A-5 B-5 D-5 E-5 F#5 A-5 B-5 --- A-5 G-5 D-6 C#6 B-5 C#6 C#6 B-5 A-5 --- E-5 F#5 G-5 --- G-5 --- B-5 D-6 C#6 B-5 A-5 B-5 C#6 --- B-5 A-5 D-5 E-5 F#5 A-5 B-5 --- A-5 G-5 D-6 C#6 B-5 C#6 C#6 B-5 D-6 ---" \
  "D-4 F#4 A-4 F#4 G-4 B-4 D-5 B-4 B-4 D-5 F#5 D-5 A-4 C#5 E-5 C#5 D-4 F#4 A-4 F#4 G-4 B-4 D-5 B-4 B-4 D-5 F#5 D-5 A-4 C#5 E-5 C#5 E-4 G-4 B-4 G-4 G-4 B-4 D-5 B-4 A-4 C#5 E-5 C#5 A-4 C#5 E-5 C#5 D-4 F#4 A-4 F#4 G-4 B-4 D-5 B-4 B-4 D-5 F#5 D-5 A-4 C#5 E-5 C#5" \
  "D-2 G-2 B-2 A-2 D-2 G-2 B-2 A-2 E-2 G-2 A-2 A-2 D-2 G-2 B-2 A-2"
theme theme_level9 0.2 \
  "A-5 --- C#6 E-6 E-6 F#6 G#6 --- D-6 E-6 F#6 A-6 G#6 F#6 E-6 F#6 A-5 --- C#6 E-6 E-6 F#6 G#6 --- D-6 E-6 F#6 A-6 G#6 F#6 E-6 --- F#6 G#6 A-6 C#7 C#6 --- E-6 G#6 F#6 D-6 C#6 B-5 B-6 G#6 F#6 E-6 A-5 --- C#6 E-6 E-6 F#6 G#6 --- D-6 E-6 F#6 A-6 G#6 F#6 A-6 ---" \
  "A-4 C#5 E-5 C#5 E-5 G#5 B-5 G#5 D-5 F#5 A-5 F#5 E-5 G#5 B-5 G#5 A-4 C#5 E-5 C#5 E-5 G#5 B-5 G#5 D-5 F#5 A-5 F#5 E-5 G#5 B-5 G#5 F#5 A-5 C#6 A-5 C#5 E-5 G#5 E-5 B-4 D-5 F#5 D-5 E-5 G#5 B-5 G#5 A-4 C#5 E-5 C#5 E-5 G#5 B-5 G#5 D-5 F#5 A-5 F#5 E-5 G#5 B-5 G#5" \
  "A-2 E-3 D-3 E-3 A-2 E-3 D-3 E-3 F#3 C#3 B-2 E-3 A-2 E-3 D-3 E-3"

# --- stings: a few rising bells ------------------------------------------------------------------
sting() {  # name notes
  $S melody "$M/$1.ogg" --notes "$2" --beat 0.12 --ring 1.4 --amp 0.5 $R
}
sting sting_trophy "C-5 E-5 G-5 C-6 E-6 G-6"
sting sting_levelcomplete "G-5 C-6 E-6 G-6"
sting sting_story "E-5 G-5 B-5"
sting sting_theme_level1 "D-5 F-5 A-5 D-6"
sting sting_theme_level2 "E-5 G-5 B-5 E-6"
sting sting_theme_level3 "G-5 B-5 D-6 G-6"
sting sting_theme_level4 "A-5 C-6 E-6 A-6"
sting sting_theme_level5 "F-5 A-5 C-6 F-6"

# --- event sounds (the sound bank maps the catalogue's events onto these) ------------------------
$S melody $E/chime_up.ogg --notes "C-6 G-6" --beat 0.06 --ring 0.4 --amp 0.45 $R
$S melody $E/chime_down.ogg --notes "G-6 C-6" --beat 0.06 --ring 0.4 --amp 0.45 $R
$S melody $E/bell.ogg --notes "E-6" --beat 0.05 --ring 0.6 --amp 0.45 $R
$S melody $E/sparkle.ogg --notes "C-7 E-7 G-7 C-8" --beat 0.04 --ring 0.5 --amp 0.3 $R
$S melody $E/unlock.ogg --notes "C-5 E-5 G-5 C-6" --beat 0.07 --ring 0.6 --amp 0.45 $R
$S melody $E/happy.ogg --notes "G-5 B-5 D-6 G-6 D-6 G-6" --beat 0.07 --ring 0.5 --amp 0.45 $R
$S tone  $E/tick.ogg --wave triangle --freq 1500 --seconds 0.03 --amp 0.3 --fade 0.01 $R
$S tone  $E/invalid.ogg --wave square --freq 220 --to 160 --seconds 0.18 --amp 0.25 --fade 0.04 $R
$S tone  $E/coin.ogg --wave square --freq 1320 --to 1760 --seconds 0.09 --amp 0.25 --fade 0.03 $R
$S melody $E/register.ogg --notes "A-6 E-7" --beat 0.05 --ring 0.35 --amp 0.35 $R
$S noise $E/thud.ogg --seconds 0.15 --amp 0.35 --decay 20 $R
$S noise $E/swish.ogg --seconds 0.25 --amp 0.3 --decay 10 $R
$S tone  $E/ring.ogg --wave sine --freq 880 --seconds 0.6 --amp 0.3 --fade 0.05 $R
$S tone  $E/trill.ogg --wave triangle --freq 1200 --to 1600 --seconds 0.4 --amp 0.3 --fade 0.05 $R
$S voice $E/parrot_a.ogg --syllables 2 --pitch 520 --seed 5 --amp 0.6 $R
$S voice $E/parrot_b.ogg --syllables 3 --pitch 560 --seed 9 --amp 0.6 $R
$S melody $E/pop.ogg --notes "C-7" --beat 0.02 --ring 0.12 --amp 0.35 $R
$S noise $E/hum.ogg --seconds 1.5 --amp 0.15 --fade 0.3 $R
$S melody $E/score.ogg --notes "C-6 D-6 E-6 F-6" --beat 0.05 --ring 0.3 --amp 0.3 --loop 1 $R
