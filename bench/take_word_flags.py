#!/usr/bin/env python3
"""How far a learner can trust shadowing's word ratings: right takes of native voices (festival's
slt, kal and ked; espeak-ng's en-us, en-gb-x-rp and en-us+f3; a person reading, from Debian's
pocketsphinx-testdata) and of Mandarin-speaking learners (../shared/learner-voices), each rated
against a speaker of another maker; the learners' takes also against another sentence and against
their sentence with its longest word changed; and sentences with one sound of a word changed as
Mandarin-speaking learners change it (festival with the word's pronunciation given, espeak-ng
with phoneme input). Prints the share of words flagged, of takes with a weakest word named, of
changed words named the weakest, of changed sounds named, the scores, and the CPU time a take
takes. Needs Debian's pocketsphinx-testdata for the person's rows.

  bench/take_word_flags.py [BUILD_DIR]
"""
import concurrent.futures
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
LEARNERS = os.path.join(ROOT, "..", "shared", "learner-voices")
PERSON = "/usr/share/pocketsphinx/test/data"
# Sounds changed as Mandarin-speaking learners change them, each in five words: (the sound, what it
# is said as, "" for left out, or "+AH" for a vowel added after the word; the words).
SLIPS = [("TH", "S", "think thank thin bath mouth"), ("TH", "F", "think thin teeth bath mouth"),
         ("DH", "Z", "this that they then there"), ("DH", "D", "this that they then those"),
         ("V", "W", "van vest vine vote vet"), ("L", "N", "light like long late lot"),
         ("N", "L", "night nine no name net"), ("R", "L", "right red read rice road"),
         ("IY", "IH", "sheep feel seat leave eat"), ("IH", "IY", "ship fill sit it big"),
         ("UW", "UH", "pool food fool suit moon"), ("UH", "UW", "pull full good look book"),
         ("final", "", "cat book dog bed big"), ("final", "+AH", "cat book dog bed big")]
SLIP_VOICES = ["festival:cmu_us_slt_arctic_hts", "festival:kal_diphone", "espeak-ng:en-us",
               "espeak-ng:en-gb-x-rp"]
# ARPAbet as espeak-ng's phoneme input writes it.
ESPEAK = {"AA": "A:", "AE": "a", "AH": "V", "AO": "O:", "AW": "aU", "AY": "aI", "B": "b", "CH": "tS",
          "D": "d", "DH": "D", "EH": "E", "ER": "3:", "EY": "eI", "F": "f", "G": "g", "HH": "h",
          "IH": "I", "IY": "i:", "JH": "dZ", "K": "k", "L": "l", "M": "m", "N": "n", "NG": "N",
          "OW": "oU", "OY": "OI", "P": "p", "R": "r", "S": "s", "SH": "S", "T": "t", "TH": "T",
          "UH": "U", "UW": "u:", "V": "v", "W": "w", "Y": "j", "Z": "z", "ZH": "Z"}
DICTIONARY = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict"
NATIVE_VOICES = ["festival:cmu_us_slt_arctic_hts", "festival:kal_diphone", "festival:ked_diphone",
                 "espeak-ng:en-us", "espeak-ng:en-gb-x-rp", "espeak-ng:en-us+f3"]


def trimmed(raw, out):
    """RAW as OUT: 16 kHz mono, its silence cut, 0.7 s of silence either side; RAW removed."""
    cut = out + ".cut.wav"
    subprocess.run(["sox", "-R", raw, "-r", "16000", "-c", "1", "-b", "16", cut, "silence", "1",
                    "0.005", "-45d", "reverse", "silence", "1", "0.005", "-45d", "reverse", "gain",
                    "-n", "-3"], check=True)
    subprocess.run(["sox", "-R", cut, out, "pad", "0.7", "0.7"], check=True)
    os.remove(raw)
    os.remove(cut)


def say(out, voice, sentence, work):
    """`sentence` said by `voice` into OUT (16 kHz mono, its silence cut, 0.7 s either side)."""
    maker, name = voice.split(":")
    raw = out + ".raw.wav"
    if maker == "espeak-ng":
        subprocess.run(["espeak-ng", "-v", name, "-s", "150", "-w", raw, sentence], check=True)
    else:
        script = out + ".scm"
        with open(script, "w") as f:
            f.write('(voice_%s)\n(set! u (utt.synth (Utterance Text "%s")))\n'
                    '(utt.save.wave u "%s" (quote riff))\n' % (name, sentence.replace('"', ""), raw))
        subprocess.run(["festival", "--batch", script], check=True, stderr=subprocess.DEVNULL)
    trimmed(raw, out)


def say_slipped(out, voice, before, word, sounds, after):
    """`before word after` said by `voice` with `word` said as `sounds` (ARPAbet)."""
    maker, name = voice.split(":")
    raw = out + ".raw.wav"
    if maker == "espeak-ng":
        stressed = []
        for sound in sounds:
            first = sound[0] in "AEIOU" and "'" not in "".join(stressed)
            stressed.append(("'" + ESPEAK[sound]) if first else "@" if sound == "AH" else ESPEAK[sound])
        text = f"{before} [[{''.join(stressed)}]] {after}"
        subprocess.run(["espeak-ng", "-v", name, "-s", "150", "-w", raw, text], check=True)
    else:
        script = out + ".scm"
        phones = " ".join(sound.lower() for sound in sounds)
        with open(script, "w") as f:
            f.write(f'(voice_{name})\n(lex.add.entry \'("{word}" nil ((({phones}) 1))))\n'
                    f'(set! u (utt.synth (Utterance Text "{before} {word} {after}")))\n'
                    f'(utt.save.wave u "{raw}" (quote riff))\n')
        subprocess.run(["festival", "--batch", script], check=True, stderr=subprocess.DEVNULL)
    trimmed(raw, out)


def pronunciations(words):
    found = {}
    for line in open(DICTIONARY):
        word, _, sounds = line.strip().partition(" ")
        if word in words and word not in found:
            found[word] = sounds.split()
    return found


def slipped(sounds, sound, said):
    """The sounds with the slip, and the slip as the program names it ("at:said")."""
    if sound == "final":
        if said:
            return sounds + [said[1:]], f"{len(sounds)}:{said[1:]}"
        return sounds[:-1], f"{len(sounds) - 1}:"
    at = sounds.index(sound)
    return sounds[:at] + [said] + sounds[at + 1:], f"{at}:{said}"


def as_wave(source, out, raw=False):
    kind = ["-t", "raw", "-r", "16000", "-e", "signed", "-b", "16", "-c", "1"] if raw else []
    subprocess.run(["sox", "-R", *kind, source, "-r", "16000", "-c", "1", "-b", "16", out],
                   check=True)


def changed(sentence, vocabulary, seed):
    """The sentence with its longest word changed for another of about its length (another first
    letter), and that word's place."""
    words = sentence.split()
    at = max(range(len(words)), key=lambda i: len(re.sub("[^A-Za-z]", "", words[i])))
    length = len(words[at])
    others = [w for w in vocabulary if abs(len(w) - length) <= 1 and w[0] != words[at][0].lower()]
    words[at] = others[seed * 7919 % len(others)]
    return " ".join(words), at


def rate(speaker, sentence, takes):
    """(score, weakest, flagged, words, ms, the weakest word's slip "at:said" or "-") of each
    take."""
    out = subprocess.run([os.path.join(BUILD, "bench", "vellumo_take_words"), speaker, sentence,
                          *takes], check=True, capture_output=True, text=True).stdout
    return [tuple(float(v) for v in line.split()[:5]) + (line.split()[5],)
            for line in out.splitlines()]


def main():
    subprocess.run(["cmake", "--build", BUILD, "--target", "vellumo_take_words"], check=True,
                   stdout=subprocess.DEVNULL)
    work = tempfile.mkdtemp()
    pool = concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4)
    try:
        jobs = []  # (set, speaker wav, sentence, take wavs, changed word's place or -1)
        made = []
        sentences = [s for s in open(os.path.join(ROOT, "samples/spoken/sentences.txt"))
                     .read().splitlines() if s.strip()]
        for i, sentence in enumerate(sentences):
            for voice in NATIVE_VOICES:
                made.append(pool.submit(say, f"{work}/n{i}_{voice.split(':')[1]}.wav", voice,
                                        sentence, work))
        person = []
        if os.path.isdir(PERSON):
            for line in open(f"{PERSON}/librivox/transcription"):
                m = re.match(r"<s> (.*) </s> \((.*)\)", line.strip())
                person.append((f"{PERSON}/librivox/{m.group(2)}.wav", m.group(1), False))
            person.append((f"{PERSON}/goforward.raw", "go forward ten meters", True))
        for k, (source, sentence, raw) in enumerate(person):
            made.append(pool.submit(as_wave, source, f"{work}/p{k}.wav", raw))
            made.append(pool.submit(say, f"{work}/p{k}_speaker.wav",
                                    "festival:cmu_us_slt_arctic_hts", sentence, work))
        learners = []
        if os.path.isdir(LEARNERS):
            for line in open(os.path.join(LEARNERS, "text.txt")):
                key, text = line.rstrip("\n").split("\t")
                learners.append((key, text.lower()))
            vocabulary = sorted({w for _, t in learners for w in t.split()})
            for k, (key, text) in enumerate(learners):
                made.append(pool.submit(as_wave, f"{LEARNERS}/flac/{key}.flac", f"{work}/l{k}.wav"))
                made.append(pool.submit(say, f"{work}/l{k}_speaker.wav",
                                        "festival:cmu_us_slt_arctic_hts", text, work))
                other, at = changed(text, vocabulary, k)
                learners[k] = (key, text, other, at)
                made.append(pool.submit(say, f"{work}/l{k}_changed.wav",
                                        "festival:cmu_us_slt_arctic_hts", other, work))
        else:
            print(f"no learner voices at {LEARNERS}: their rows are left out", file=sys.stderr)
        slip_words = pronunciations({w for _, _, words in SLIPS for w in words.split()})
        slip_takes = []  # (take, speaker, sentence, the word's place, the slip named)
        for k, (sound, said, words) in enumerate(SLIPS):
            for word in words.split():
                sounds, named = slipped(slip_words[word], sound, said)
                sentence = f"I say {word} now."
                speaker = f"{work}/s_{word}_speaker.wav"
                if not any(t[1] == speaker for t in slip_takes):
                    made.append(pool.submit(say, speaker, "festival:cmu_us_slt_arctic_hts",
                                            sentence, work))
                for voice in SLIP_VOICES:
                    take = f"{work}/s{k}_{word}_{voice.split(':')[1]}.wav"
                    made.append(pool.submit(say_slipped, take, voice, "I say", word, sounds,
                                            "now."))
                    slip_takes.append((take, speaker, sentence, 2, named))
        for job in made:
            job.result()

        for i, sentence in enumerate(sentences):
            for voice in NATIVE_VOICES:
                speaker = "en-gb-x-rp" if voice.startswith("festival") else "cmu_us_slt_arctic_hts"
                jobs.append(("native", f"{work}/n{i}_{speaker}.wav", sentence,
                             [f"{work}/n{i}_{voice.split(':')[1]}.wav"], -1))
        for k, (_, sentence, _) in enumerate(person):
            jobs.append(("person", f"{work}/p{k}_speaker.wav", sentence, [f"{work}/p{k}.wav"], -1))
        for k, (_, text, other, at) in enumerate(learners):
            jobs.append(("learner", f"{work}/l{k}_speaker.wav", text, [f"{work}/l{k}.wav"], -1))
            j = (k + 37) % len(learners)
            while learners[j][1] == text:
                j = (j + 1) % len(learners)
            jobs.append(("another", f"{work}/l{j}_speaker.wav", learners[j][1],
                         [f"{work}/l{k}.wav"], -1))
            jobs.append(("changed", f"{work}/l{k}_changed.wav", other, [f"{work}/l{k}.wav"], at))
        for take, speaker, sentence, at, named in slip_takes:
            jobs.append(("slip", speaker, sentence, [take], (at, named)))
        results = list(pool.map(lambda job: (job, rate(job[1], job[2], job[3])[0]), jobs))
    finally:
        pool.shutdown()
        shutil.rmtree(work)

    def rows(kind):
        return [(job, r) for job, r in results if job[0] in kind]

    def flagged(kind):
        taken = rows(kind)
        words = sum(r[3] for _, r in taken)
        return (100 * sum(r[2] for _, r in taken) / max(1, words),
                100 * sum(1 for _, r in taken if r[1] >= 0) / max(1, len(taken)), len(taken))

    def scores(kind):
        return sorted(r[0] for _, r in rows(kind))

    print("| takes | words flagged | a weakest word named | takes |")
    print("|---|---|---|---|")
    for name, kind in [("native voices, right sentence", {"native"}),
                       ("a person (pocketsphinx-testdata), right sentence", {"person"}),
                       ("learners, right sentence", {"learner"})]:
        words, named, count = flagged(kind)
        print(f"| {name} | {words:.1f} % | {named:.1f} % | {count} |")
    if learners:
        hit = sum(1 for job, r in rows({"changed"}) if int(r[1]) == job[4])
        right = [r[0] for _, r in rows({"learner"})]
        other = [r[0] for _, r in rows({"another"})]
        above = sum(1 for a, b in zip(right, other) if a > b)
        print()
        print("| learners' takes | result |")
        print("|---|---|")
        print(f"| a word changed: that word named the weakest | {100 * hit / len(learners):.1f} % |")
        print(f"| the right sentence's score | median {statistics.median(right):.0f} |")
        print(f"| another sentence's score | median {statistics.median(other):.0f}, "
              f"p90 {sorted(other)[int(0.9 * (len(other) - 1))]:.0f} |")
        print(f"| the right sentence above another | {100 * above / len(right):.1f} % |")
    print()
    print("| a sound changed (festival's slt and kal, espeak-ng's en-us and en-gb-x-rp) | "
          "named | a sound named in the word |")
    print("|---|---|---|")
    for sound, said, _ in SLIPS:
        taken = [(job, r) for job, r in rows({"slip"})
                 if job[3][0].split("/")[-1].startswith(f"s{SLIPS.index((sound, said, _))}_")]
        right = sum(1 for job, r in taken if int(r[1]) == job[4][0] and r[5] == job[4][1])
        some = sum(1 for job, r in taken if int(r[1]) == job[4][0] and r[5] != "-")
        what = f"{sound} as {said or 'left out'}" if sound != "final" else (
            "a vowel added after the last sound" if said else "the last sound left out")
        print(f"| {what} | {right}/{len(taken)} | {some}/{len(taken)} |")
    named = [job for job, r in rows({"native", "person"}) if r[5] != "-"]
    print(f"\nA sound named in right takes of native voices: {len(named)}/"
          f"{len(rows({'native', 'person'}))}")
    ms = sorted(r[4] for _, r in results if r[4] > 0)
    print(f"\nCPU a take (its speaker's line included): median {statistics.median(ms):.0f} ms, "
          f"p90 {ms[int(0.9 * (len(ms) - 1))]:.0f} ms")


if __name__ == "__main__":
    main()
