# Sourced by the benches that speak sentences: `work` must name a folder of the caller's.
# Every sox run is seeded (-R), so that a bench's takes are the same from run to run.

# trimmed IN OUT: 16 kHz mono, its silence cut, 0.7 s of silence either side.
trimmed() {
  sox -R "$1" -r 16000 -c 1 -b 16 "$work/cut.wav" \
    silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse gain -n -3
  sox -R "$work/cut.wav" "$2" pad 0.7 0.7
}

# say OUT.wav MAKER:VOICE SENTENCE: the sentence spoken by espeak-ng or festival, trimmed.
say() {
  local out=$1 maker=${2%%:*} voice=${2#*:} sentence=$3
  if [[ $maker == espeak-ng ]]; then
    espeak-ng -v "$voice" -s 150 -w "$work/raw.wav" "$sentence"
  else
    printf '(voice_%s)\n(set! u (utt.synth (Utterance Text "%s")))\n(utt.save.wave u "%s" (quote riff))\n' \
      "$voice" "${sentence//\"/}" "$work/raw.wav" >"$work/say.scm"
    festival --batch "$work/say.scm"
  fi
  trimmed "$work/raw.wav" "$out"
}
