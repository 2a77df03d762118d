#!/usr/bin/env bash
# A spoken lesson whose sentence starts are known, for measuring how well sentences are found:
# espeak-ng speaks each line of SENTENCES to its own file, its silence at both ends is cut off, and
# the sentences are joined with the pauses given (used in turn), after a second of lead-in; white
# noise at NOISE_DB dBFS is added (none for "none"), against speech brought to -3 dBFS.
#   scripts/make_spoken_lesson.sh OUT_DIR SENTENCES VOICE SPEED "PAUSE_MS..." NOISE_DB
# OUT_DIR gets lesson.wav (16 kHz mono), lesson.txt (the sentences) and starts.txt (each sentence's
# true start in milliseconds, one a line).
set -euo pipefail
# Every sox run is seeded (-R): its dither and noise come out the same on every machine, so every
# build tests the same recording.
sox() { command sox -R "$@"; }
out=$1 sentences=$2 voice=$3 speed=$4 pauses=($5) noise=$6
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=16000
sox -n -r $rate -c 1 -b 16 "$work/part-0000.wav" trim 0 1.0
parts=("$work/part-0000.wav")
at_ms=1000
: >"$out/starts.txt"
cp "$sentences" "$out/lesson.txt"
n=0
while IFS= read -r sentence || [[ -n $sentence ]]; do
  [[ -z $sentence ]] && continue
  espeak-ng -v "$voice" -s "$speed" -w "$work/raw.wav" "$sentence"
  sox "$work/raw.wav" -r $rate -c 1 -b 16 "$work/s$n.wav" \
    silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse
  echo "$at_ms" >>"$out/starts.txt"
  parts+=("$work/s$n.wav")
  samples=$(soxi -s "$work/s$n.wav")
  at_ms=$((at_ms + samples * 1000 / rate))
  pause=${pauses[$((n % ${#pauses[@]}))]}
  sox -n -r $rate -c 1 -b 16 "$work/p$n.wav" trim 0 "$(printf '%d.%03d' $((pause / 1000)) $((pause % 1000)))"
  parts+=("$work/p$n.wav")
  # Sample counts are whole: the next start is where the samples put it.
  samples=$(soxi -s "$work/p$n.wav")
  at_ms=$((at_ms + samples * 1000 / rate))
  n=$((n + 1))
done <"$sentences"
sox "${parts[@]}" "$work/clean.wav"
sox "$work/clean.wav" "$work/loud.wav" gain -n -3
if [[ $noise == none ]]; then
  cp "$work/loud.wav" "$out/lesson.wav"
else
  length=$(soxi -D "$work/loud.wav")
  sox -n -r $rate -c 1 -b 16 "$work/noise.wav" synth "$length" whitenoise gain -n "$noise"
  sox -m -v 1 "$work/loud.wav" -v 1 "$work/noise.wav" -b 16 "$out/lesson.wav"
fi
