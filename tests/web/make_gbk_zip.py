#!/usr/bin/env python3
"""Writes a lesson pack as Chinese archivers make them: names in GBK bytes, without the UTF-8 flag,
entries deflated. make_gbk_zip.py OUT.zip RECORDING PICTURE"""
import struct
import sys
import zlib

out, recording, picture = sys.argv[1:4]
LESSON_TEXT = ("[00:00.50]第一句 The first line.\n[00:01.50]第二句 The second line.\n"
               "[00:02.50]第三句 The third line.\n[00:05.00]第四句 The fourth line.\n")


def read(path):
    with open(path, "rb") as file:
        return file.read()


entries = [
    ("第一课/第一课.mp3", read(recording)),
    ("第一课/第一课.lrc", LESSON_TEXT.encode("gbk")),
    ("第一课/第一课/1.jpg", read(picture)),
]
body = b""
directory = b""
for name, data in entries:
    raw_name = name.encode("gbk")
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(data) + packer.flush()
    crc = zlib.crc32(data)
    common = struct.pack("<HHHHHIIIHH", 20, 0, 8, 0, 0, crc, len(packed), len(data), len(raw_name), 0)
    offset = len(body)
    body += b"PK\x03\x04" + common + raw_name + packed
    directory += (b"PK\x01\x02" + struct.pack("<H", 20) + common +
                  struct.pack("<HHHI", 0, 0, 0, 0) + struct.pack("<I", offset) + raw_name)
end = b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, len(entries), len(entries), len(directory),
                                  len(body), 0)
with open(out, "wb") as file:
    file.write(body + directory + end)
