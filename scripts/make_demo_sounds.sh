#!/usr/bin/env bash
# Regenerates the demo data's sounds with the soundgen tool (build it first).
set -euo pipefail
cd "$(dirname "$0")/.."
S="${SOUNDGEN:-${BUILD_DIR:-build}/soundgen}"
D=data/sounds
mkdir -p $D/sfx $D/music
$S tone  $D/sfx/click_a.wav --wave square --freq 1200 --seconds 0.05 --amp 0.5 --fade 0.005 --rate 22050
$S tone  $D/sfx/click_b.wav --wave square --freq 1000 --seconds 0.05 --amp 0.5 --fade 0.005 --rate 22050
$S tone  $D/sfx/pickup.wav --wave sine --freq 660 --to 1320 --seconds 0.2 --amp 0.6 --rate 22050
$S noise $D/sfx/whoosh.wav --seconds 0.3 --amp 0.4 --decay 8 --rate 22050
$S noise $D/sfx/wind.ogg --seconds 2 --amp 0.2 --fade 0.3 --rate 22050
$S tone  $D/sfx/button_press.wav --wave sine --freq 880 --to 520 --seconds 0.09 --amp 0.5 --fade 0.01 --rate 22050
$S tone  $D/sfx/button_over.wav --wave sine --freq 1480 --seconds 0.035 --amp 0.22 --fade 0.008 --rate 22050
$S tone  $D/sfx/key_tap.wav --wave triangle --freq 1900 --seconds 0.02 --amp 0.18 --fade 0.005 --rate 22050
$S tone  $D/sfx/beep.wav --wave sine --freq 440 --seconds 0.5 --amp 0.5 --fade 0.01 --rate 44100
$S tone  $D/theme_main.ogg --wave triangle --freq 220 --to 330 --seconds 4 --amp 0.5 --fade 0.2 --rate 22050
$S tone  $D/sting_win.ogg --wave saw --freq 523 --to 1046 --seconds 1 --amp 0.4 --fade 0.05 --rate 22050
$S mod   $D/music/tune.mod --notes "C-2 E-2 G-2 C-3 G-2 E-2 C-2 ---" --bass "C-1 G-1" --speed 6 \
         --title "veltrassa tune"
# The story's voice lines: murmured in no language, one per scene.
mkdir -p $D/voice
$S voice $D/voice/arrival.ogg --syllables 14 --pitch 200 --seed 3 --amp 0.7
$S voice $D/voice/shop.ogg --syllables 13 --pitch 190 --seed 11 --amp 0.7
$S voice $D/voice/lights.ogg --syllables 16 --pitch 205 --seed 27 --amp 0.7
