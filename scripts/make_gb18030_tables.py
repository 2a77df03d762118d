#!/usr/bin/env python3
"""Writes platform/gb18030_tables.cpp: the GB18030 tables every host converts with, from this
machine's C library (glibc's iconv), so that every build reads and writes every code alike. Run it
again only to change the tables."""
import ctypes
import ctypes.util
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "platform" / "gb18030_tables.cpp"


LIBC = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
LIBC.iconv_open.restype = ctypes.c_void_p
LIBC.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
LIBC.iconv.restype = ctypes.c_size_t
LIBC.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t)]
TO_UTF32 = LIBC.iconv_open(b"UTF-32LE", b"GB18030")


def decode(code):
    """The one character of `code`, or None when it is none."""
    LIBC.iconv(TO_UTF32, None, None, None, None)
    source = ctypes.create_string_buffer(code, len(code))
    target = ctypes.create_string_buffer(16)
    in_pointer = ctypes.c_char_p(ctypes.addressof(source))
    out_pointer = ctypes.c_char_p(ctypes.addressof(target))
    in_left = ctypes.c_size_t(len(code))
    out_left = ctypes.c_size_t(16)
    result = LIBC.iconv(TO_UTF32, ctypes.byref(in_pointer), ctypes.byref(in_left),
                        ctypes.byref(out_pointer), ctypes.byref(out_left))
    if result == ctypes.c_size_t(-1).value or in_left.value != 0 or out_left.value != 12:
        return None
    return int.from_bytes(target.raw[:4], "little")


def two_byte_table():
    table = []
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            table.append(decode(bytes([lead, trail])) or 0)
    return table


def four_byte(index):
    b4 = 0x30 + index % 10
    index //= 10
    b3 = 0x81 + index % 126
    index //= 126
    b2 = 0x30 + index % 10
    b1 = 0x81 + index // 10
    return bytes([b1, b2, b3, b4])


def four_byte_ranges():
    """Runs of four-byte codes below U+10000 whose characters follow each other: [first index of
    the run, its first character, its length], in the order of the codes."""
    ranges = []
    previous = None
    # 81 30 81 30 up to 84 31 A4 39, the last code of a character below U+10000.
    for index in range(39420):
        character = decode(four_byte(index))
        if character is None or character >= 0x10000:
            previous = None
            continue
        if previous is None or character != previous + 1:
            ranges.append([index, character, 0])
        ranges[-1][2] += 1
        previous = character
    return ranges


def main():
    table = two_byte_table()
    ranges = four_byte_ranges()
    lines = [
        "// Made by scripts/make_gb18030_tables.py from glibc's GB18030; do not edit.",
        '#include "platform/gb18030_tables.h"',
        "",
        "namespace vellumo {",
        "",
        "const std::uint32_t kGb18030TwoByte[kGb18030TwoByteCount] = {",
    ]
    for start in range(0, len(table), 12):
        lines.append("    " + ", ".join(f"0x{c:04X}" for c in table[start:start + 12]) + ",")
    lines += ["};", "", f"const Gb18030Range kGb18030FourByteRanges[{len(ranges)}] = {{"]
    for index, character, count in ranges:
        lines.append(f"    {{{index}, 0x{character:04X}, {count}}},")
    lines += ["};", "", f"const std::size_t kGb18030FourByteRangeCount = {len(ranges)};", "",
              "}  // namespace vellumo", ""]
    OUT.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
