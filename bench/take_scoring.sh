#!/usr/bin/env bash
# Takes scored against the speaker's line, measured: each sentence of samples/spoken/sentences.txt
# spoken by the speaker (en-gb-x-rp at 150 words a minute) and by learners (other voices and
# speeds). Prints, as Markdown: how often the same sentence by another voice scores above the
# sentence of most similar length by that voice; the scores of the speaker's own line, of silence,
# of noise, of half a take against the whole, of a take with noise; and every score with its
# distance.
#   bench/take_scoring.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vellumo_take_scoring >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t sentences < <(grep -v '^$' samples/spoken/sentences.txt)
learners=("en-us 130" "en-us 175" "en-us+f3 150" "en-us+m3 160" "en-gb-scotland 150" "en-us+f2 190")
n=${#sentences[@]}
for ((i = 0; i < n; i++)); do
  scripts/speak_take.sh "$work/speaker-$i.wav" en-gb-x-rp 150 0.5 "${sentences[$i]}"
  for ((l = 0; l < ${#learners[@]}; l++)); do
    read -r voice speed <<<"${learners[$l]}"
    scripts/speak_take.sh "$work/take-$l-$i.wav" "$voice" "$speed" 0.7 "${sentences[$i]}"
  done
done
sox -n -r 16000 -c 1 -b 16 "$work/silence.wav" trim 0 3
sox -n -r 16000 -c 1 -b 16 "$work/noise.wav" synth 3 whitenoise gain -n -20
sox -n -r 16000 -c 1 -b 16 "$work/hum.wav" synth 3 sine 150 gain -n -20
# The length of each sentence as the speaker says it: the different sentence of a pair is the one
# of most similar length.
for ((i = 0; i < n; i++)); do length[$i]=$(soxi -s "$work/speaker-$i.wav"); done
above=0 pairs=0 own=() half=() whole=() quiet=() noisy=()
for ((i = 0; i < n; i++)); do
  best=-1
  for ((j = 0; j < n; j++)); do
    ((j == i)) && continue
    d=$((length[i] - length[j])); d=${d#-}
    if ((best < 0 || d < bestd)); then best=$j bestd=$d; fi
  done
  for ((l = 0; l < ${#learners[@]}; l++)); do
    length_take=$(soxi -D "$work/take-$l-$i.wav")
    sox "$work/take-$l-$i.wav" "$work/half.wav" trim 0 "$(echo "$length_take / 2" | bc -l)"
    # The take in a room with a fan: white noise 32 dB under the speech's peak.
    sox -n -r 16000 -c 1 -b 16 "$work/hiss.wav" synth "$length_take" whitenoise gain -n -35
    sox -m "$work/take-$l-$i.wav" "$work/hiss.wav" -b 16 "$work/noisy.wav"
    mapfile -t scores < <("$build/bench/vellumo_take_scoring" "$work/speaker-$i.wav" \
      "$work/take-$l-$i.wav" "$work/take-$l-$best.wav" "$work/half.wav" "$work/noisy.wav")
    same=${scores[0]%% *} other=${scores[1]%% *}
    pairs=$((pairs + 1))
    ((same > other)) && above=$((above + 1))
    whole+=("$same") half+=("${scores[2]%% *}") noisy+=("${scores[3]%% *}")
    echo "| ${sentences[$i]} | ${learners[$l]} | same ${scores[0]} | other (${sentences[$best]}) ${scores[1]} | half ${scores[2]} |" >>"$work/rows.md"
  done
  mapfile -t scores < <("$build/bench/vellumo_take_scoring" "$work/speaker-$i.wav" \
    "$work/speaker-$i.wav" "$work/silence.wav" "$work/noise.wav" "$work/hum.wav")
  own+=("${scores[0]%% *}") quiet+=("${scores[1]%% *}" "${scores[2]%% *}" "${scores[3]%% *}")
done
range() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1; s+=$1} END {printf "%d–%d (mean %.0f)", a[1], a[NR], s/NR}'; }
lower=0
for ((k = 0; k < ${#whole[@]}; k++)); do ((half[k] < whole[k])) && lower=$((lower + 1)); done
echo "| measure | result |"
echo "|---|---|"
echo "| same sentence by another voice above a different sentence of similar length | $above/$pairs pairs |"
echo "| the speaker's own line | $(range "${own[@]}") |"
echo "| silence, white noise, a hum (3 s, -20 dBFS) | $(range "${quiet[@]}") |"
echo "| a whole take | $(range "${whole[@]}") |"
echo "| half of it | $(range "${half[@]}"); lower than the whole in $lower/${#whole[@]} |"
echo "| the whole take with white noise at -35 dBFS | $(range "${noisy[@]}") |"
echo
echo "| sentence | learner | same: score distance remark | other | half |"
echo "|---|---|---|---|---|"
cat "$work/rows.md"
