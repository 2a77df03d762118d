#!/usr/bin/env bash
# Takes of known likeness for the score's tests: the speaker's line (line.wav: en-gb-x-rp at 150
# words a minute), the same sentence by a woman's voice (same.wav), a different sentence of similar
# length by that voice (other.wav), the first half of same.wav (half.wav), and 3 s of silence and
# of white noise at -20 dBFS (silence.wav, noise.wav); and a learner's take of the spoken fixture
# lesson's first sentence (morning.wav), and one with a word replaced ("tables" for "boys") by a
# voice of another maker (festival's: morning-tables.wav), for shadowing end to end.
#   scripts/make_takes.sh OUT_DIR
set -euo pipefail
# Every sox run is seeded (-R): its dither and noise come out the same on every machine, so every
# build tests the same recording.
sox() { command sox -R "$@"; }
out=$1
here=$(dirname "$0")
mkdir -p "$out"
"$here/speak_take.sh" "$out/line.wav" en-gb-x-rp 150 0.5 "Look at the picture on page twelve."
"$here/speak_take.sh" "$out/same.wav" en-us+f3 150 0.7 "Look at the picture on page twelve."
"$here/speak_take.sh" "$out/other.wav" en-us+f3 150 0.7 "Today we will learn about animals."
sox "$out/same.wav" "$out/half.wav" trim 0 "$(echo "$(soxi -D "$out/same.wav") / 2" | bc -l)"
"$here/speak_take.sh" "$out/morning.wav" en-us+f3 150 0.3 "Good morning, boys and girls."
"$here/speak_take.sh" "$out/morning-tables.wav" festival:cmu_us_slt_arctic_hts 0 0.3 \
  "Good morning, tables and girls."
sox -n -r 16000 -c 1 -b 16 "$out/silence.wav" trim 0 3
sox -n -r 16000 -c 1 -b 16 "$out/noise.wav" synth 3 whitenoise gain -n -20
