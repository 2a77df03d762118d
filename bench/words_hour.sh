#!/usr/bin/env bash
# An hour's recording with its lesson text (each line's time): how long its words take to be
# found when it opens, all the program's CPU meanwhile, and the window's longest stall. The hour
# is a spoken lesson of the bench's sentences (festival's voice, 300 ms pauses) said again and
# again, its lines timed where they were spoken.
#   bench/words_hour.sh [BUILD_DIR] [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
minutes=${2:-60}
cmake --build "$build" --target vellumo_whole_bench >/dev/null
work=$(mktemp -d)
[[ -n ${KEEP_WORK:-} ]] || trap 'rm -rf "$work"' EXIT; echo "work: $work"
scripts/make_worded_lesson.py "$work/one" samples/spoken/sentences.txt festival \
  cmu_us_slt_arctic_hts 100 300 none
length_ms=$(($(soxi -s "$work/one/lesson.wav") * 1000 / 16000))
times=$((minutes * 60000 / length_ms + 1))
mapfile -t sentences <"$work/one/lesson.txt"
mapfile -t starts <"$work/one/starts.txt"
parts=()
: >"$work/Long.lrc"
for ((round = 0; round < times; round++)); do
  parts+=("$work/one/lesson.wav")
  for ((i = 0; i < ${#sentences[@]}; i++)); do
    ms=$((round * length_ms + starts[i]))
    printf '[%02d:%02d.%02d]%s\r\n' $((ms / 60000)) $((ms / 1000 % 60)) $((ms / 10 % 100)) \
      "${sentences[$i]}" >>"$work/Long.lrc"
  done
done
sox "${parts[@]}" "$work/Long.wav"
echo "recording: $(soxi -d "$work/Long.wav"), $(grep -c . "$work/Long.lrc") lines"
QT_QPA_PLATFORM=offscreen "$build/bench/vellumo_whole_bench" words "$work/Long.wav" "$work/Long.lrc"
