#!/usr/bin/env bash
# Recordings of two clicks at known times, for checking that every front end places a recording's
# sound on its true timeline: encoded as MP3 at 16, 22.05 and 44.1 kHz by ffmpeg (whose header says
# the encoder delay under the name "Lavc"), at 44.1 kHz by lame itself (under "LAME", which some
# decoders skip by themselves), and as AAC in an M4A (with its edit list).
#   scripts/make_click_recordings.sh OUT_DIR
# OUT_DIR gets click-16000.mp3, click-22050.mp3, click-44100.mp3, click-lame-44100.mp3, click.m4a,
# the 16 kHz WAV they were made from (click.wav) and clicks.txt (the clicks' times in milliseconds,
# one a line). A click is one period of a 1 kHz sine; its time is that of its peak.
set -euo pipefail
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The peak of one period of a sine starting at t lies a quarter period later.
first_ms=500 second_ms=3250
click() { # RATE START_SECONDS END_PAD_SECONDS OUT
  sox -R -n -r "$1" -c 1 -b 16 "$4" synth 0.001 sine 1000 gain -1 pad "$2" "$3"
}
encode() { # RATE
  local rate=$1
  click "$rate" 0.49975 0 "$work/a-$rate.wav"
  click "$rate" 2.749 1.5 "$work/b-$rate.wav"
  sox -R "$work/a-$rate.wav" "$work/b-$rate.wav" "$work/click-$rate.wav"
  ffmpeg -nostdin -v error -y -i "$work/click-$rate.wav" -c:a libmp3lame -b:a 64k \
    "$out/click-$rate.mp3"
}
for rate in 16000 22050 44100; do encode "$rate"; done
cp "$work/click-16000.wav" "$out/click.wav"
lame --quiet -b 64 "$work/click-44100.wav" "$out/click-lame-44100.mp3"
ffmpeg -nostdin -v error -y -i "$work/click-16000.wav" -c:a aac -b:a 48k "$out/click.m4a"
printf '%s\n' "$first_ms" "$second_ms" >"$out/clicks.txt"
