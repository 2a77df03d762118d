#!/usr/bin/env python3
"""Checks the house rules that a compiler cannot: every folder includes only folders on the floors
below its own, the core includes no toolkit, and identifiers are ASCII (Chinese stands only in
string literals and comments).
Prints each breach and exits 1 when there is one."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The floors of the house, lowest first. A folder includes only folders on floors below its own;
# folders on one floor do not include each other.
FLOORS = [
    ["platform"],
    ["lessontext"],
    ["lesson"],
    ["board", "reading", "practice"],
    ["playback"],
    ["app"],
    ["qt", "win32", "web", "server"],
]
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
CORE = [folder for folders in FLOORS[:-1] for folder in folders]
FRONT_ENDS = FLOORS[-1]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
TOOLKIT = re.compile(r"^(Q[A-Za-z]*|windows\.h|gtk/|glib|emscripten)", re.I)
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
                if bracket == '"' and folder in FLOOR_OF and top in FLOOR_OF and top != folder \
                        and FLOOR_OF[top] >= FLOOR_OF[folder]:
                    yield f"{where}: includes {target}, which is not on a floor below {folder}/"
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


def unlisted():
    """Source files of the core and the front ends that no CMake list names: they would silently
    drop out of every build."""
    listed = set()
    for cmake in [ROOT / "cmake" / "core_sources.cmake"] + \
            [ROOT / folder / "CMakeLists.txt" for folder in FRONT_ENDS]:
        folder = cmake.parent.name if cmake.name == "CMakeLists.txt" else ""
        for name in re.findall(r"[\w./-]+\.(?:cpp|h)\b", cmake.read_text(encoding="utf-8")):
            listed.add(f"{folder}/{name}" if folder else name)
    for folder in CORE + FRONT_ENDS:
        for path in sources(folder):
            where = path.relative_to(ROOT).as_posix()
            in_front_end = folder in FRONT_ENDS and (path.suffix == ".h" or path.name != "main.cpp")
            if (path.suffix == ".cpp" or in_front_end) and where not in listed \
                    and path.parent == ROOT / folder:
                yield f"{where}: named in no CMake list of sources"


def main():
    found = list(breaches()) + list(unlisted())
    for breach in found:
        print(breach)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
