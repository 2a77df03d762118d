#!/usr/bin/env bash
# Sentences found and text placed, measured on spoken lessons of known sentence starts: every
# voice, speed, pause length and noise level below (16 sentences each), as a Markdown table of the
# true starts found within ±150 ms and the false starts, and of the text's lines placed within
# ±150 ms of their true start.
#   bench/sentence_finding.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vellumo_sentence_finding >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
voices=(en-us en-gb-x-rp en-us+f3)
speeds=(130 175)
pauses=(200 300 600 1200)
noises=(none -45 -35 -25)
echo "| noise (dBFS) | voice | pause (ms) | starts found ±150 ms | false starts | text lines placed ±150 ms |"
echo "|---|---|---|---|---|---|"
for noise in "${noises[@]}"; do
  for voice in "${voices[@]}"; do
    for pause in "${pauses[@]}"; do
      dirs=()
      for speed in "${speeds[@]}"; do
        dir="$work/$noise-$voice-$pause-$speed"
        scripts/make_spoken_lesson.sh "$dir" samples/spoken/sentences.txt "$voice" "$speed" "$pause" "$noise" 2>/dev/null
        dirs+=("$dir")
      done
      "$build/bench/vellumo_sentence_finding" "${dirs[@]}" | awk -v n="$noise" -v v="$voice" -v p="$pause" '
        { split($2, f, "[=/]"); split($3, x, "="); split($5, q, "[=/]");
          found += f[2]; total += f[3]; false_ += x[2]; placed += q[2] }
        END { printf "| %s | %s | %s | %d/%d | %d | %d/%d |\n", n, v, p, found, total, false_, placed, total }'
    done
  done
done
