#!/usr/bin/env python3
"""Word starts of a lesson text made with --make-lrc --words, against the true ones.

  bench/lrc_word_starts.py MADE.lrc WORDS.txt

WORDS.txt has each sentence's true word starts in ms, one line a sentence (as
scripts/make_worded_lesson.py writes them). Prints "words=FOUND/TOTAL": the words whose tag lies
within 50 ms of their true start. A line whose words the speaker said otherwise (the true starts
count other words than the line's tags) is left out, as bench/word_timing.cpp leaves it out.
"""
import re
import sys

WITHIN_MS = 50
TAG = re.compile(r"<(\d+):(\d\d)\.(\d\d)>")


def main():
    made, words = sys.argv[1:3]
    with open(words) as f:
        truth = [[int(x) for x in line.split()] for line in f if line.strip()]
    with open(made, encoding="utf-8-sig") as f:
        lines = [line for line in f.read().splitlines()[1:] if line.strip()]
    found = total = 0
    for i, starts in enumerate(truth):
        tags = [int(m) * 60000 + int(s) * 1000 + int(h) * 10
                for m, s, h in TAG.findall(lines[i] if i < len(lines) else "")]
        if len(tags) == len(starts):
            total += len(starts)
            found += sum(abs(a - b) <= WITHIN_MS for a, b in zip(tags, starts))
    print(f"words={found}/{total}")


if __name__ == "__main__":
    main()
