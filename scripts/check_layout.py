#!/usr/bin/env python3
"""Checks the house rules that a compiler cannot: includes point down only, the core includes no
toolkit, and identifiers are ASCII (Chinese stands only in string literals and comments).
Prints each breach and exits 1 when there is one."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORE = ["app", "playback", "lessontext", "board", "reading", "practice", "platform"]
FRONT_ENDS = ["qt", "win32"]
# What each folder may not include from. The core's upper folders still share the state and the
# forms of app/, so only the floors that must stand alone are held to it.
FORBIDDEN = {
    "platform": ["app", "playback", "lessontext", "board", "reading", "practice"] + FRONT_ENDS,
    "lessontext": ["app", "playback", "board", "reading", "practice"] + FRONT_ENDS,
}
for folder in CORE:
    FORBIDDEN.setdefault(folder, list(FRONT_ENDS))

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
TOOLKIT = re.compile(r"^(Q[A-Za-z]*|windows\.h|gtk/|glib)", re.I)
CJK = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]")
# A string or character literal, or a comment, in C++ source.
LITERAL_OR_COMMENT = re.compile(
    r'//[^\n]*|/\*.*?\*/|u8?R"([^(]*)\(.*?\)\1"|R"([^(]*)\(.*?\)\2"|"(?:\\.|[^"\\\n])*"|'
    r"'(?:\\.|[^'\\\n])*'",
    re.S)


def sources(folder):
    base = ROOT / folder
    return sorted(p for p in base.rglob("*") if p.suffix in (".h", ".cpp")) if base.is_dir() else []


def breaches():
    for folder in CORE + FRONT_ENDS + ["tests", "bench", "fuzz"]:
        for path in sources(folder):
            text = path.read_text(encoding="utf-8")
            where = path.relative_to(ROOT)
            for bracket, target in INCLUDE.findall(text):
                top = target.split("/", 1)[0]
                if bracket == '"' and top in FORBIDDEN.get(folder, []):
                    yield f"{where}: includes {target}"
                # The host services of platform/ are one file per host: a *_win32.cpp file calls
                # the operating system's own API, which is no toolkit.
                host_api = folder == "platform" and path.name.endswith("_win32.cpp") and \
                    target.lower() == "windows.h"
                if folder in CORE and bracket == "<" and TOOLKIT.match(target) and not host_api:
                    yield f"{where}: the core includes the toolkit header {target}"
            code = LITERAL_OR_COMMENT.sub(lambda m: "\n" * m.group(0).count("\n") or " ", text)
            for number, line in enumerate(code.splitlines(), 1):
                if CJK.search(line):
                    yield f"{where}:{number}: Chinese outside a string or comment: {line.strip()}"


def main():
    found = list(breaches())
    for breach in found:
        print(breach)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
