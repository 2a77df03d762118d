#!/usr/bin/env bash
# Words and lines found in spoken lessons of known word starts, measured: the 16 sentences of
# samples/spoken/sentences.txt said by voices of two makers (espeak-ng and festival, each saying
# where its words start), with pauses of 0, 200 and 600 ms between sentences, clean and with white
# noise at -25 dBFS. Prints, as Markdown, for a text without times followed through the recording
# (as --make-lrc and a pasted text place it) and for a lesson text with each line's time (as a
# lesson opens): the word starts found within 50 ms and the lines placed within 150 ms. The same
# lesson encoded by ffmpeg as a 16 kHz MP3 (as textbook CDs are ripped) goes through the whole
# program, `vellumo --make-lrc --words`, its decoding and its encoder delay skipped included.
#   bench/word_timing.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vellumo_word_timing vellumo_speak_words vellumo >/dev/null
export VELLUMO_SPEAK_WORDS=$build/bench/vellumo_speak_words
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
voices=("espeak-ng en-us 160" "espeak-ng en-gb-x-rp 150" "espeak-ng en-us+f3 175"
        "festival cmu_us_slt_arctic_hts 100" "festival kal_diphone 100" "festival ked_diphone 110")
echo "| noise (dBFS) | pause (ms) | voice | text: words ±50 ms | text: lines ±150 ms | timed lines: words ±50 ms | MP3 16 kHz, --make-lrc --words: words ±50 ms |"
echo "|---|---|---|---|---|---|---|"
for noise in none -25; do
  for pause in 0 200 600; do
    for voice in "${voices[@]}"; do
      read -r maker name speed <<<"$voice"
      dir="$work/$noise-$pause-$name"
      scripts/make_worded_lesson.py "$dir" samples/spoken/sentences.txt "$maker" "$name" "$speed" "$pause" "$noise"
      ffmpeg -nostdin -v error -y -i "$dir/lesson.wav" -ar 16000 -c:a libmp3lame -b:a 32k "$dir/lesson.mp3"
      XDG_CACHE_HOME="$dir/cache" QT_QPA_PLATFORM=offscreen \
        "$build/vellumo" --make-lrc --words --quiet "$dir/lesson.mp3" >"$dir/made.lrc"
      mp3=$(bench/lrc_word_starts.py "$dir/made.lrc" "$dir/words.txt")
      "$build/bench/vellumo_word_timing" "$dir" | awk -v n="$noise" -v p="$pause" -v v="$maker $name" -v m="$mp3" '
        { split($3, a, "[=/]"); split($4, b, "[=/]"); split($6, c, "[=/]"); split(m, d, "[=/]");
          printf "| %s | %s | %s | %d/%d | %d/%d | %d/%d | %d/%d |\n", n, p, v, a[2], a[3], b[2], b[3], c[2], c[3], d[2], d[3] }'
    done
  done
done | tee "$work/rows.md"
awk -F'|' '{ split($5, a, "/"); split($6, b, "/"); split($7, c, "/"); split($8, d, "/");
             tw += a[1]; tt += a[2]; lw += b[1]; lt += b[2]; cw += c[1]; ct += c[2]; mw += d[1]; mt += d[2] }
           END { printf "| all | | | %d/%d (%.0f %%) | %d/%d (%.0f %%) | %d/%d (%.0f %%) | %d/%d (%.0f %%) |\n",
                 tw, tt, 100 * tw / tt, lw, lt, 100 * lw / lt, cw, ct, 100 * cw / ct, mw, mt, 100 * mw / mt }' "$work/rows.md"
