#!/usr/bin/env python3
"""A spoken lesson whose word starts are known, for measuring how well words and lines are found.

Each line of SENTENCES is spoken by MAKER (espeak-ng or festival) with VOICE, each of which says
where every word starts; the sound of each sentence is cut from its first word's start to its
speech's end, and the sentences are joined with the pauses given (used in turn), after a second
of lead-in; white noise at NOISE dBFS is added ("none": none), against speech brought to -3 dBFS.

  scripts/make_worded_lesson.py OUT_DIR SENTENCES MAKER VOICE SPEED "PAUSE_MS..." NOISE

OUT_DIR gets lesson.wav (16 kHz mono), lesson.txt (the sentences), starts.txt (each sentence's
true start in ms) and words.txt (each word's true start in ms, one line of them per sentence).
VOICE for festival is a voice's name (cmu_us_slt_arctic_hts, kal_diphone, ked_diphone); SPEED is
espeak-ng's words a minute, or festival's duration stretch in percent (100 as the voice speaks).
"""
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 16000


def run(*args, **kw):
    # sox is seeded (-R): its dither and noise come out the same on every machine.
    if args[0] == "sox":
        args = ("sox", "-R") + args[1:]
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def speak_espeak(speak_words, voice, speed, sentence, out):
    starts = [int(x) for x in run(speak_words, voice, str(speed), out, sentence).split()]
    return starts


def speak_festival(voice, speed, sentence, out, work):
    script = os.path.join(work, "say.scm")
    text = sentence.replace("\\", " ").replace('"', " ")
    with open(script, "w") as f:
        f.write(f"""(voice_{voice})
(Parameter.set 'Duration_Stretch {speed / 100.0})
(set! u (utt.synth (Utterance Text "{text}")))
(utt.save.wave u "{out}" 'riff)
(mapcar (lambda (w) (format t "%f\\n" (item.feat w "R:SylStructure.daughter1.daughter1.R:Segment.p.end")))
        (utt.relation.items u 'Word))
""")
    lines = run("festival", "--batch", script).split()
    return [int(round(float(x) * 1000)) for x in lines]


def samples_of(path):
    return int(run("soxi", "-s", path))


def main():
    out, sentences_path, maker, voice, speed, pauses, noise = sys.argv[1:8]
    speed = int(speed)
    pauses = [int(p) for p in pauses.split()]
    os.makedirs(out, exist_ok=True)
    speak_words = os.environ.get("VELLUMO_SPEAK_WORDS", "build/bench/vellumo_speak_words")
    sentences = [s.strip() for s in open(sentences_path, encoding="utf-8") if s.strip()]
    with tempfile.TemporaryDirectory() as work:
        parts = [os.path.join(work, "lead.wav")]
        run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", parts[0], "trim", "0", "1.0")
        at = RATE  # samples
        starts, words = [], []
        for n, sentence in enumerate(sentences):
            raw = os.path.join(work, f"raw{n}.wav")
            if maker == "espeak-ng":
                word_ms = speak_espeak(speak_words, voice, speed, sentence, raw)
            else:
                word_ms = speak_festival(voice, speed, sentence, raw, work)
            first = word_ms[0]
            part = os.path.join(work, f"s{n}.wav")
            # From the first word on; the silence after the speech cut off.
            run("sox", raw, "-r", str(RATE), "-c", "1", "-b", "16", part,
                "trim", f"{first / 1000:.3f}", "reverse", "silence", "1", "0.005", "-45d", "reverse")
            starts.append(at * 1000 // RATE)
            words.append([at * 1000 // RATE + ms - first for ms in word_ms])
            parts.append(part)
            at += samples_of(part)
            pause = pauses[n % len(pauses)]
            if pause > 0:
                gap = os.path.join(work, f"p{n}.wav")
                run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", gap, "trim", "0",
                    f"{pause / 1000:.3f}")
                parts.append(gap)
                at += samples_of(gap)
        tail = os.path.join(work, "tail.wav")
        run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", tail, "trim", "0", "1.0")
        parts.append(tail)
        clean = os.path.join(work, "clean.wav")
        run("sox", *parts, clean)
        loud = os.path.join(work, "loud.wav")
        run("sox", clean, loud, "gain", "-n", "-3")
        lesson = os.path.join(out, "lesson.wav")
        if noise == "none":
            # The work folder may be on another file system (a /tmp of its own).
            shutil.move(loud, lesson)
        else:
            hiss = os.path.join(work, "noise.wav")
            run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", hiss, "synth",
                run("soxi", "-D", loud).strip(), "whitenoise", "gain", "-n", noise)
            run("sox", "-m", "-v", "1", loud, "-v", "1", hiss, "-b", "16", lesson)
    with open(os.path.join(out, "lesson.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(sentences) + "\n")
    with open(os.path.join(out, "starts.txt"), "w") as f:
        f.write("".join(f"{s}\n" for s in starts))
    with open(os.path.join(out, "words.txt"), "w") as f:
        f.write("".join(" ".join(str(w) for w in line) + "\n" for line in words))


if __name__ == "__main__":
    main()
