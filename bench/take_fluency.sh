#!/usr/bin/env bash
# Fluency of takes as shadowing reports it (words a minute against the speaker's, pauses), for
# takes of other makers than the speaker's and of real learners: each as said,
# slowed to 70 % (sox tempo, pitch kept), with 0.8 s of silence put in at its middle word's end,
# and with its middle word said twice (synthetic: in the text; learners: that word's sound
# copied in after itself, with 0.1 s between), to see what a word said twice does to the figures.
#   bench/take_fluency.sh [BUILD_DIR] [LEARNER_TAKES] [ROWS]
# LEARNER_TAKES: how many (default 60); ROWS: a file to keep each take's figures in.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
learnerTakes=${2:-60}
voices=../shared/learner-voices
cmake --build "$build" --target vellumo_take_fluency >/dev/null
fluency=$build/bench/vellumo_take_fluency
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source bench/speak.sh

# The sentence with its middle word twice.
doubled() {
  local words=($1)
  local middle=$(((${#words[@]} - 1) / 2))
  local out=()
  for ((k = 0; k < ${#words[@]}; k++)); do
    out+=("${words[$k]}")
    ((k == middle)) && out+=("${words[$k]//[^A-Za-z\']/}")
  done
  echo "${out[*]}"
}
# variants SPEAKER.wav SENTENCE TAKE.wav [DOUBLED.wav]: the slowed, paused (and word copied) takes.
variants() {
  local speaker=$1 sentence=$2 take=$3 words=($2)
  local middle=$(((${#words[@]} - 1) / 2))
  sox -R "$take" "$work/slow.wav" tempo 0.7
  # The middle word's times in the take, as the aligner finds them.
  read -r from to < <("$fluency" --words "$speaker" "$sentence" "$take" |
    awk -v m="$middle" '$1 == "#" && $2 == m {print $4, $5}')
  if ((from < 0)); then return 1; fi
  local end=$(echo "$to / 1000" | bc -l) start=$(echo "$from / 1000" | bc -l)
  sox -R "$take" "$work/a.wav" trim 0 "$end"
  sox -R "$take" "$work/b.wav" trim "$end"
  sox -R "$work/a.wav" "$work/gap.wav" pad 0 0.8
  sox -R "$work/gap.wav" "$work/b.wav" "$work/paused.wav"
  if [[ -z ${4:-} ]]; then
    sox -R "$take" "$work/word.wav" trim "$start" "=$end" pad 0.1 0
    sox -R "$work/a.wav" "$work/word.wav" "$work/b.wav" "$work/twice.wav"
  fi
}

rows=()
# record KIND wpm speakerWpm pauses longestPauseMs
record() { rows+=("$1 $2 $3 $4 $5"); }
measure() {
  local kind=$1 speaker=$2 sentence=$3 take=$4
  read -r wpm swpm pauses longest < <("$fluency" "$speaker" "$sentence" "$take")
  record "$kind" "$wpm" "$swpm" "$pauses" "$longest"
}

mapfile -t sentences < <(grep -v '^$' samples/spoken/sentences.txt | grep ' .* ')
for setup in "espeak-ng:en-gb-x-rp festival:cmu_us_slt_arctic_hts festival:kal_diphone festival:ked_diphone" \
             "festival:cmu_us_slt_arctic_hts espeak-ng:en-us espeak-ng:en-us+f3 espeak-ng:en-gb-scotland"; do
  read -r speakerVoice learners <<<"$setup"
  for sentence in "${sentences[@]}"; do
    say "$work/speaker.wav" "$speakerVoice" "$sentence"
    for learner in $learners; do
      say "$work/take.wav" "$learner" "$sentence"
      say "$work/doubled.wav" "$learner" "$(doubled "$sentence")"
      variants "$work/speaker.wav" "$sentence" "$work/take.wav" synthetic || continue
      measure native "$work/speaker.wav" "$sentence" "$work/take.wav"
      measure native-slow "$work/speaker.wav" "$sentence" "$work/slow.wav"
      measure native-paused "$work/speaker.wav" "$sentence" "$work/paused.wav"
      measure native-twice "$work/speaker.wav" "$sentence" "$work/doubled.wav"
    done
  done
done

if [[ -d $voices ]]; then
  # Every eighth recording, so that many speakers come in.
  while IFS=$'\t' read -r id text; do
    sentence=$(echo "$text" | tr 'A-Z' 'a-z')
    [[ $sentence == *" "*" "* ]] || continue
    say "$work/speaker.wav" espeak-ng:en-gb-x-rp "$sentence"
    trimmed "$voices/flac/$id.flac" "$work/take.wav"
    variants "$work/speaker.wav" "$sentence" "$work/take.wav" || continue
    measure learner "$work/speaker.wav" "$sentence" "$work/take.wav"
    measure learner-slow "$work/speaker.wav" "$sentence" "$work/slow.wav"
    measure learner-paused "$work/speaker.wav" "$sentence" "$work/paused.wav"
    measure learner-twice "$work/speaker.wav" "$sentence" "$work/twice.wav"
  done < <(awk 'NR % 8 == 1' "$voices/text.txt" | head -n "$learnerTakes")
else
  echo "(no $voices: learner takes left out)" >&2
fi

printf '%s\n' "${rows[@]}" >"$work/rows"
[[ -n ${3:-} ]] && cp "$work/rows" "$3"
median() { sort -n | awk '{a[NR] = $1} END {print NR ? a[int((NR + 1) / 2)] : "–"}'; }
echo "| takes | n | words/min, median (take / speaker) | slower than the speaker | a pause found | longest pause (ms), median |"
echo "|---|---|---|---|---|---|"
for kind in $(awk '!seen[$1]++ {print $1}' "$work/rows"); do
  awk -v kind="$kind" '$1 == kind' "$work/rows" >"$work/kind"
  printf '| %s | %d | %s / %s | %d | %d | %s |\n' "$kind" "$(wc -l <"$work/kind")" \
    "$(awk '{print $2}' "$work/kind" | median)" "$(awk '{print $3}' "$work/kind" | median)" \
    "$(awk '$2 > 0 && $2 < $3' "$work/kind" | wc -l)" "$(awk '$4 > 0' "$work/kind" | wc -l)" \
    "$(awk '$5 > 0 {print $5}' "$work/kind" | median)"
done
