#!/usr/bin/env bash
# One spoken sentence as a take: espeak-ng speaks SENTENCE with VOICE at SPEED (words a minute)
# into OUT.wav, 16 kHz mono, its silence at both ends cut, speech brought to -3 dBFS, with LEAD
# seconds of silence before and after it (a take as the microphone hears it). A VOICE
# "festival:NAME" is festival's voice NAME instead, at its own speed.
#   scripts/speak_take.sh OUT.wav VOICE SPEED LEAD SENTENCE
set -euo pipefail
# Every sox run is seeded (-R): its dither and noise come out the same on every machine, so every
# build tests the same recording.
sox() { command sox -R "$@"; }
out=$1 voice=$2 speed=$3 lead=$4 sentence=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $voice == festival:* ]]; then
  printf '(voice_%s)\n(set! u (utt.synth (Utterance Text "%s")))\n(utt.save.wave u "%s" (quote riff))\n' \
    "${voice#festival:}" "${sentence//\"/}" "$work/raw.wav" >"$work/say.scm"
  festival --batch "$work/say.scm"
else
  espeak-ng -v "$voice" -s "$speed" -w "$work/raw.wav" "$sentence"
fi
sox "$work/raw.wav" -r 16000 -c 1 -b 16 "$work/cut.wav" \
  silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse gain -n -3
sox "$work/cut.wav" "$out" pad "$lead" "$lead"
