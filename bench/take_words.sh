#!/usr/bin/env bash
# Takes rated word by word, measured with voices of other makers than the speaker's: each
# sentence of samples/spoken/sentences.txt said by the speaker (espeak-ng's en-gb-x-rp, then
# festival's cmu_us_slt_arctic_hts) and by learners of the other maker; the scores of the right
# sentence, of another sentence of the lesson, of the first half of a take, of silence, white
# noise and a hum; and how often a take with one word replaced names that word as its weakest.
#   bench/take_words.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vellumo_take_words >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t sentences < <(grep -v '^$' samples/spoken/sentences.txt)
n=${#sentences[@]}

source bench/speak.sh


# A word of the sentence replaced by another: the longest word (a word a learner gets wrong).
replaced() {
  local sentence=$1 longest=0 at=0 i=0 word
  for word in $sentence; do
    local bare=${word//[^A-Za-z]/}
    if ((${#bare} > longest)); then longest=${#bare} at=$i; fi
    i=$((i + 1))
  done
  i=0
  local out=()
  for word in $sentence; do
    if ((i == at)); then out+=("table"); else out+=("$word"); fi
    i=$((i + 1))
  done
  echo "$at ${out[*]}"
}

sox -R -n -r 16000 -c 1 -b 16 "$work/silence.wav" trim 0 3
sox -R -n -r 16000 -c 1 -b 16 "$work/noise.wav" synth 3 whitenoise gain -n -20
sox -R -n -r 16000 -c 1 -b 16 "$work/hum.wav" synth 3 sine 150 gain -n -20
same=() other=() half=() whole=() quiet=() marked=0 replacedTakes=0 lower=0 pairs=0
for setup in "espeak-ng:en-gb-x-rp festival:cmu_us_slt_arctic_hts festival:kal_diphone festival:ked_diphone" \
             "festival:cmu_us_slt_arctic_hts espeak-ng:en-us espeak-ng:en-us+f3 espeak-ng:en-gb-scotland"; do
  read -r speaker learners <<<"$setup"
  for ((i = 0; i < n; i++)); do
    say "$work/speaker.wav" "$speaker" "${sentences[$i]}"
    j=$(((i + 5) % n))
    read -r at changed < <(replaced "${sentences[$i]}")
    for learner in $learners; do
      say "$work/take.wav" "$learner" "${sentences[$i]}"
      say "$work/other.wav" "$learner" "${sentences[$j]}"
      say "$work/changed.wav" "$learner" "$changed"
      length=$(soxi -D "$work/take.wav")
      sox -R "$work/take.wav" "$work/half.wav" trim 0 "$(echo "$length / 2" | bc -l)"
      mapfile -t scores < <("$build/bench/vellumo_take_words" "$work/speaker.wav" "${sentences[$i]}" \
        "$work/take.wav" "$work/other.wav" "$work/half.wav" "$work/changed.wav")
      s=${scores[0]%% *} o=${scores[1]%% *} h=${scores[2]%% *} weakest=${scores[3]#* }
      same+=("$s") other+=("$o") half+=("$h")
      pairs=$((pairs + 1))
      ((h < s)) && lower=$((lower + 1))
      # One-word sentences ("Yes.") have nothing to replace.
      if [[ ${sentences[$i]} == *" "* ]]; then
        replacedTakes=$((replacedTakes + 1))
        ((weakest == at)) && marked=$((marked + 1))
      fi
    done
    mapfile -t scores < <("$build/bench/vellumo_take_words" "$work/speaker.wav" "${sentences[$i]}" \
      "$work/silence.wav" "$work/noise.wav" "$work/hum.wav")
    quiet+=("${scores[0]%% *}" "${scores[1]%% *}" "${scores[2]%% *}")
  done
done
stats() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {printf "%d–%d (median %d)", a[1], a[NR], (NR % 2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
echo "| measure | result |"
echo "|---|---|"
echo "| the right sentence | $(stats "${same[@]}") |"
echo "| another sentence of the lesson | $(stats "${other[@]}") |"
echo "| the first half of a take | $(stats "${half[@]}"); lower than the whole in $lower/$pairs |"
echo "| a take with its longest word replaced: that word named | $marked/$replacedTakes |"
echo "| silence, white noise, a hum (3 s, -20 dBFS) | $(stats "${quiet[@]}") |"
