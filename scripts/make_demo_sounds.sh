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
# Buttons: a soft two-note pluck when pressed, a small tick under the pointer.
$S melody $D/sfx/button_press.wav --notes "G-5 C-6" --beat 0.045 --ring 0.22 --amp 0.5 --rate 22050
$S melody $D/sfx/button_over.wav --notes "E-6" --beat 0.02 --ring 0.07 --amp 0.18 --rate 22050
$S tone  $D/sfx/key_tap.wav --wave triangle --freq 1900 --seconds 0.02 --amp 0.18 --fade 0.005 --rate 22050
$S tone  $D/sfx/beep.wav --wave sine --freq 440 --seconds 0.5 --amp 0.5 --fade 0.01 --rate 44100
# The menu theme: a music-box waltz over arpeggios and a bass, sixteen bars that loop seamlessly.
$S melody $D/theme_main.ogg --loop 1 --beat 0.22 --ring 1.3 --amp 0.55 --rate 22050 --bass-beats 6 \
  --notes "E-5 --- G-5 --- C-6 --- B-5 --- A-5 --- E-5 --- F-5 --- A-5 --- C-6 --- B-5 --- --- G-5 --- --- \
           E-5 --- G-5 --- C-6 D-6 E-6 --- D-6 --- C-6 --- D-6 --- C-6 --- B-5 --- C-6 --- --- --- --- --- \
           A-5 --- C-6 --- A-5 --- G-5 --- B-5 --- D-6 --- E-6 --- D-6 --- B-5 --- C-6 --- A-5 --- E-5 --- \
           F-5 --- A-5 --- C-6 --- D-6 --- B-5 --- G-5 --- E-5 --- G-5 --- D-5 --- C-5 --- --- --- --- ---" \
  --harmony "C-4 G-4 E-4 G-4 C-4 G-4 A-3 E-4 C-4 E-4 A-3 E-4 F-3 C-4 A-3 C-4 F-3 C-4 G-3 D-4 B-3 D-4 G-3 D-4 \
             C-4 G-4 E-4 G-4 C-4 G-4 A-3 E-4 C-4 E-4 A-3 E-4 D-4 A-4 F-4 G-3 D-4 B-3 C-4 G-4 E-4 G-4 C-4 G-4 \
             F-3 C-4 A-3 C-4 F-3 C-4 G-3 D-4 B-3 D-4 G-3 D-4 E-3 B-3 G-3 B-3 E-3 B-3 A-3 E-4 C-4 E-4 A-3 E-4 \
             F-3 C-4 A-3 C-4 F-3 C-4 G-3 D-4 B-3 D-4 G-3 D-4 C-4 G-4 E-4 G-4 C-4 G-4 C-4 G-4 E-4 G-4 C-4 ---" \
  --bass "C-3 A-2 F-2 G-2 C-3 A-2 G-2 C-3 F-2 G-2 E-2 A-2 F-2 G-2 C-3 C-3"
# The intro clip's chime (distro/distro.lua).
$S melody $D/intro_chime.ogg --notes "C-5 E-5 G-5 C-6 E-6 G-6" --bass "C-3" --bass-beats 6 \
  --beat 0.14 --ring 1.8 --amp 0.5 --rate 22050
$S tone  $D/sting_win.ogg --wave saw --freq 523 --to 1046 --seconds 1 --amp 0.4 --fade 0.05 --rate 22050
$S mod   $D/music/tune.mod --notes "C-2 E-2 G-2 C-3 G-2 E-2 C-2 ---" --bass "C-1 G-1" --speed 6 \
         --title "veltrassa tune"
# The story's voice lines: murmured in no language, one per scene.
mkdir -p $D/voice
$S voice $D/voice/arrival.ogg --syllables 14 --pitch 200 --seed 3 --amp 0.7
$S voice $D/voice/shop.ogg --syllables 13 --pitch 190 --seed 11 --amp 0.7
$S voice $D/voice/lights.ogg --syllables 16 --pitch 205 --seed 27 --amp 0.7
