#!/usr/bin/env python3
"""Makes Vellumo's demo lesson "At the Library" in samples/demo/: an original short dialogue
spoken by espeak-ng (English, then the Chinese translation of each line), encoded as MP3 by lame;
its lesson text in GBK with the four header lines, a timed line per sentence and page-turn markers
for pages 2 and 3; and three page pictures showing the lines of each page.

Needs Debian's espeak-ng, lame, python3-pil and fonts-wqy-zenhei. The program needs none of them.

    /usr/bin/python3 samples/make_demo.py
"""
import os
import subprocess
import tempfile
import wave

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "demo")
LESSON = "At the Library"
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
LEAD_IN = 0.6   # seconds of quiet before the first line
GAP = 0.35      # seconds of quiet after each spoken line

# (page, speaker, English, Chinese)
DIALOGUE = [
    (1, "Tom", "Hello, Mia. Where are you going?", "你好，米娅。你要去哪里？"),
    (1, "Mia", "I'm going to the library.", "我要去图书馆。"),
    (1, "Tom", "Can I come with you?", "我可以和你一起去吗？"),
    (1, "Mia", "Of course. Do you like reading?", "当然可以。你喜欢读书吗？"),
    (1, "Tom", "Yes, I like stories about animals.", "是的，我喜欢关于动物的故事。"),
    (1, "Mia", "Look, the library is next to the park.", "看，图书馆就在公园旁边。"),
    (1, "Tom", "It is very big!", "它真大！"),
    (2, "Mia", "Let's go in. We must be quiet here.", "我们进去吧。在这里要保持安静。"),
    (2, "Tom", "Excuse me, where are the picture books?", "打扰一下，图画书在哪里？"),
    (2, "Librarian", "They are on the second floor.", "它们在二楼。"),
    (2, "Tom", "Thank you very much.", "非常感谢。"),
    (2, "Librarian", "You're welcome.", "不客气。"),
    (2, "Mia", "This book has a lot of pictures.", "这本书有很多图画。"),
    (2, "Tom", "It is about a little bear.", "它讲的是一只小熊。"),
    (3, "Mia", "How many books can we borrow?", "我们能借几本书？"),
    (3, "Librarian", "Three books for two weeks.", "三本书，可以借两个星期。"),
    (3, "Tom", "I will take this one and that one.", "我要借这本和那本。"),
    (3, "Librarian", "Please show me your library card.", "请给我看看你的借书证。"),
    (3, "Tom", "Here you are.", "给你。"),
    (3, "Mia", "Goodbye! See you next week.", "再见！下周见。"),
]


def speak(text, voice, path):
    subprocess.run(["espeak-ng", "-v", voice, "-s", "150", "-w", path, text], check=True)


def timestamp(seconds):
    centiseconds = int(round(seconds * 100))
    return "%02d:%02d.%02d" % (centiseconds // 6000, centiseconds // 100 % 60, centiseconds % 100)


def make_recording(work):
    """Speaks every line and joins them; gives the start second of each spoken line in order."""
    starts, frames, params = [], [], None
    position = LEAD_IN
    for index, (_, _, english, chinese) in enumerate(DIALOGUE):
        for voice, text in (("en-us", english), ("cmn", chinese)):
            path = os.path.join(work, "line%02d-%s.wav" % (index, voice))
            speak(text, voice, path)
            with wave.open(path) as w:
                params = params or w.getparams()
                data = w.readframes(w.getnframes())
                duration = w.getnframes() / w.getframerate()
            starts.append(position)
            frames.append(data)
            frames.append(b"\0\0" * int(GAP * params.framerate))
            position += duration + GAP
    silence = b"\0\0" * int(LEAD_IN * params.framerate)
    joined = os.path.join(work, "lesson.wav")
    with wave.open(joined, "wb") as w:
        w.setparams(params)
        w.writeframes(silence + b"".join(frames))
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "40", joined,
                    os.path.join(OUT, LESSON + ".mp3")], check=True)
    return starts


def write_lesson_text(starts):
    lines = ["[ti:%s]" % LESSON, "[ar:Vellumo]", "[al:Vellumo Demo Book]", "[by:make_demo.py]"]
    marked = set()
    for index, (page, speaker, english, chinese) in enumerate(DIALOGUE):
        english_at, chinese_at = starts[2 * index], starts[2 * index + 1]
        marker = ""
        if page > 1 and page not in marked:
            # The page turns in the whole second in which its first line is spoken.
            marker = "翻%d[%s]%d页" % (page, timestamp(english_at).split(".")[0], page)
            marked.add(page)
        lines.append("%s[%s]%s: %s" % (marker, timestamp(english_at), speaker, english))
        lines.append("[%s]%s" % (timestamp(chinese_at), chinese))
    with open(os.path.join(OUT, LESSON + ".lrc"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


def draw_page(page):
    image = Image.new("RGB", (400, 600), (252, 249, 240))
    d = ImageDraw.Draw(image)
    title, small, body = (ImageFont.truetype(CJK_FONT, size) for size in (24, 13, 15))
    d.rectangle([0, 0, 400, 54], fill=(46, 110, 90))
    d.text((20, 14), "Unit 1  " + LESSON, font=title, fill=(255, 255, 255))
    y = 74
    for line_page, speaker, english, chinese in DIALOGUE:
        if line_page != page:
            continue
        d.text((20, y), speaker + ":", font=small, fill=(160, 60, 40))
        d.text((34, y + 18), english, font=body, fill=(30, 30, 30))
        d.text((34, y + 40), chinese, font=body, fill=(90, 90, 90))
        y += 70
    d.line([(20, 560), (380, 560)], fill=(200, 195, 180), width=1)
    d.text((190, 568), str(page), font=small, fill=(120, 120, 120))
    pictures = os.path.join(OUT, LESSON)
    os.makedirs(pictures, exist_ok=True)
    image.save(os.path.join(pictures, "%d.jpg" % page), "JPEG", quality=85)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        spoken = make_recording(work)
    write_lesson_text(spoken)
    for number in (1, 2, 3):
        draw_page(number)
    print("demo lesson written to", OUT)
