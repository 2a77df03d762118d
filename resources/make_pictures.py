#!/usr/bin/env python3
"""Draws Vellumo's built-in pictures: the application icon (ICO: 16x16 in 16 colours, 72x72 and
48x48 in 32-bit colour, BMP entries), its PNG for desktop menus and its 192 and 512 px PNGs for
a phone's home screen, and two textbook front covers
(baseline JPEG, 1200 x 1800: three times the 400 x 600 design): the reading window's default page and the cover shown for a lesson
without a first page. Needs Debian's python3-pil and fonts-wqy-zenhei.

    /usr/bin/python3 resources/make_pictures.py
"""
import io
import os
import struct

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
# The covers are drawn this many times their 400 x 600 design: a picture box on a large screen
# scales them down, never up, and the reader decodes them at the box's size.
COVER_SCALE = 3


def font(size):
    return ImageFont.truetype(CJK_FONT, size)


def draw_icon(size):
    """A green page with a red line of text in the middle and fading lines around it."""
    scale = size / 72
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    d.rounded_rectangle([2 * scale, 2 * scale, size - 2 * scale, size - 2 * scale],
                        radius=10 * scale, fill=(128, 160, 128, 255), outline=(60, 90, 60, 255),
                        width=max(1, round(2 * scale)))
    rows = [(-2, 90), (-1, 170), (0, None), (1, 170), (2, 90)]
    for offset, alpha in rows:
        y = size / 2 + offset * 11 * scale
        half = (22 if offset == 0 else 17 - abs(offset) * 3) * scale
        colour = (220, 30, 30, 255) if alpha is None else (245, 250, 240, alpha)
        d.rounded_rectangle([size / 2 - half, y - 3 * scale, size / 2 + half, y + 3 * scale],
                            radius=3 * scale, fill=colour)
    return image


def bmp_entry_32(image):
    """An ICO entry's BITMAPINFOHEADER, bottom-up BGRA pixels and AND mask."""
    w, h = image.size
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = image.getpixel((x, y))
            pixels += bytes((b, g, r, a))
    return header + bytes(pixels) + and_mask(image)


def bmp_entry_16_colours(image):
    """A 4-bit entry: 16-colour palette, packed pixels, transparency in the AND mask."""
    w, h = image.size
    opaque = image.convert("RGB").quantize(colors=15)
    palette = opaque.getpalette()[:15 * 3]
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    table = bytearray(b"\0\0\0\0")  # index 0: transparent pixels
    for i in range(15):
        r, g, b = palette[i * 3:i * 3 + 3]
        table += bytes((b, g, r, 0))
    rows = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(0, w, 2):
            pair = []
            for xx in (x, x + 1):
                visible = image.getpixel((xx, y))[3] >= 128
                pair.append(opaque.getpixel((xx, y)) + 1 if visible else 0)
            row.append(pair[0] << 4 | pair[1])
        rows += row + b"\0" * (-len(row) % 4)
    return header + bytes(table) + bytes(rows) + and_mask(image)


def and_mask(image):
    w, h = image.size
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray((w + 7) // 8)
        for x in range(w):
            if image.getpixel((x, y))[3] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row + b"\0" * (-len(row) % 4)
    return bytes(mask)


def write_icon(path):
    entries = [(16, 4, bmp_entry_16_colours(draw_icon(16)), 16),
               (72, 32, bmp_entry_32(draw_icon(72)), 0),
               (48, 32, bmp_entry_32(draw_icon(48)), 0)]
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, bits, data, colours in entries:
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, _, data, _ in entries)
    with open(path, "wb") as f:
        f.write(out)
    return len(out)


def draw_cover(title_cn, title_en, subtitle, colours, scale=COVER_SCALE):
    """Drawn at `scale` times the 400 x 600 design, so that a large window shows it sharp."""
    top, bottom, band = colours
    width, height = 400 * scale, 600 * scale

    def at(*points):
        return [(x * scale, y * scale) for x, y in points]

    def box(left, top_, right, bottom_):
        return [left * scale, top_ * scale, right * scale, bottom_ * scale]

    image = Image.new("RGB", (width, height))
    d = ImageDraw.Draw(image)
    for y in range(height):
        t = y / (height - 1)
        d.line([(0, y), (width, y)],
               fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    d.rectangle(box(0, 0, 28, 600), fill=band)
    d.rectangle(box(36, 60, 372, 64), fill=(255, 255, 255))
    d.text(at((48, 84))[0], title_cn, font=font(46 * scale), fill=(255, 255, 255))
    d.text(at((50, 150))[0], title_en, font=font(30 * scale), fill=(255, 244, 214))
    d.text(at((50, 196))[0], subtitle, font=font(18 * scale), fill=(235, 240, 235))
    # An open book with lines of text, one of them red: the point-reading idea.
    d.polygon(at((80, 330), (200, 350), (200, 500), (80, 480)), fill=(250, 248, 240))
    d.polygon(at((320, 330), (200, 350), (200, 500), (320, 480)), fill=(240, 236, 226))
    for i in range(6):
        y = 362 + i * 20
        colour = (210, 40, 40) if i == 2 else (150, 150, 140)
        d.line(at((96, y), (188, y + 14)), fill=colour, width=3 * scale)
        d.line(at((212, y + 14), (304, y)), fill=(150, 150, 140), width=3 * scale)
    d.ellipse(box(300, 250, 360, 310), outline=(255, 255, 255), width=4 * scale)
    d.polygon(at((322, 266), (322, 294), (346, 280)), fill=(255, 255, 255))
    d.text(at((50, 540))[0], "Vellumo  点读课本", font=font(20 * scale), fill=(255, 255, 255))
    return image


def write_jpeg(image, path):
    buffer = io.BytesIO()
    image.save(buffer, "JPEG", quality=92, progressive=False, optimize=False)
    with open(path, "wb") as f:
        f.write(buffer.getvalue())
    return len(buffer.getvalue())


if __name__ == "__main__":
    print("vellumo.ico", write_icon(os.path.join(HERE, "vellumo.ico")), "bytes")
    draw_icon(72).save(os.path.join(HERE, "vellumo.png"))
    for size in (192, 512):
        draw_icon(size).save(os.path.join(HERE, f"vellumo-{size}.png"))
    print("default_page.jpg", write_jpeg(
        draw_cover("英语点读", "English Reading", "Open a lesson on the left to begin.",
                   ((46, 110, 90), (20, 60, 52), (200, 60, 50))),
        os.path.join(HERE, "default_page.jpg")), "bytes")
    print("cover.jpg", write_jpeg(
        draw_cover("英语课本", "My English Book", "This lesson has no page pictures.",
                   ((70, 90, 150), (30, 40, 90), (230, 170, 40))),
        os.path.join(HERE, "cover.jpg")), "bytes")
