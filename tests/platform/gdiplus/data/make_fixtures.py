#!/usr/bin/python3
"""Writes the image fixtures of the image tests into this folder, and their damaged copies.

PNG, JPEG and BMP come from PIL. The GIFs are put together byte by byte here, so that their
frame rectangles, disposal methods, transparent indices, delays and interlacing are exactly
what the tests expect; PIL then reads them back as a check.

Run it with Debian's python3 (python3-pil) and commit what it writes.
"""

import os
import struct

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, name)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)


# --- GIF -------------------------------------------------------------------------------------

def lzw(indices, min_code_size):
    """LZW data that never grows its code width: a clear code before every few literals."""
    clear = 1 << min_code_size
    end = clear + 1
    width = min_code_size + 1
    per_clear = (1 << min_code_size) - 2
    codes = []
    for i, index in enumerate(indices):
        if i % per_clear == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    bits = 0
    count = 0
    out = bytearray()
    for code in codes:
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    blocks = bytearray([min_code_size])
    for start in range(0, len(out), 255):
        chunk = out[start:start + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def colour_table(colours):
    size = 2
    while size < len(colours):
        size *= 2
    table = b"".join(bytes(c) for c in colours) + b"\0\0\0" * (size - len(colours))
    return table, size.bit_length() - 2


def screen(width, height, global_colours=None):
    data = b"GIF89a" + struct.pack("<HH", width, height)
    if global_colours is None:
        return data + bytes([0, 0, 0])
    table, bits = colour_table(global_colours)
    return data + bytes([0x80 | (bits << 4) | bits, 0, 0]) + table


def control(delay, disposal, transparent=None):
    packed = (disposal << 2) | (1 if transparent is not None else 0)
    return b"\x21\xF9\x04" + bytes([packed]) + struct.pack("<H", delay) + bytes([transparent or 0, 0])


def comment(text):
    return b"\x21\xFE" + bytes([len(text)]) + text + b"\0"


def image(left, top, width, rows, local_colours=None, interlaced=False):
    height = len(rows)
    packed = 0x40 if interlaced else 0
    table = b""
    if local_colours is not None:
        table, bits = colour_table(local_colours)
        packed |= 0x80 | bits
    order = list(range(height))
    if interlaced:
        order = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, height, step)]
    indices = [i for y in order for i in rows[y]]
    desc = b"\x2C" + struct.pack("<HHHH", left, top, width, height) + bytes([packed]) + table
    return desc, lzw(indices, 2)


MAGENTA, RED, GREEN, BLUE, BLACK = (255, 0, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 0)


def animation():
    """4 x 4, four frames; returns the file and where frame 2's pixel data starts."""
    parts = [screen(4, 4, [MAGENTA, RED, GREEN, BLUE])]
    # 0: the whole screen red, left in place.
    parts += [control(10, 1), *image(0, 0, 4, [[1, 1, 1, 1]] * 4)]
    # 1: green 2 x 2 at (1, 1), its first pixel transparent; restored to what was under it.
    parts += [control(20, 3, transparent=0), comment(b"between"), *image(1, 1, 2, [[0, 2], [2, 2]])]
    # 2: blue 2 x 1 at (2, 3); cleared to transparent afterwards.
    parts += [control(30, 2)]
    desc, pixels = image(2, 3, 2, [[3, 3]])
    parts += [desc]
    frame2 = len(b"".join(parts))
    parts += [pixels]
    # 3: green 1 x 1 at (0, 0), without a graphic control extension.
    parts += [*image(0, 0, 1, [[2]]), b"\x3B"]
    return b"".join(parts), frame2


def interlaced_still():
    """6 x 12 screen without a global table; one interlaced 3 x 9 image at (1, 2)."""
    rows = [[1 + y % 3] * 3 for y in range(9)]
    rows[0][0] = 0
    rows[8][2] = 0
    desc, pixels = image(1, 2, 3, rows, local_colours=[BLACK, RED, GREEN, BLUE], interlaced=True)
    return screen(6, 12) + control(0, 0, transparent=0) + desc + pixels + b"\x3B"


# --- the others, through PIL -------------------------------------------------------------------

def png_with_alpha():
    img = Image.new("RGBA", (4, 2))
    img.putdata([(255, 0, 0, 255), (255, 0, 0, 128), (0, 0, 0, 0), (0, 0, 255, 255),
                 (0, 255, 0, 64), (255, 255, 255, 255), (0, 0, 0, 255), (0, 0, 255, 192)])
    img.save(path("alpha.png"))


def jpegs():
    img = Image.new("RGB", (16, 8), (200, 30, 30))
    img.paste((30, 30, 200), (8, 0, 16, 8))
    img.save(path("photo.jpg"), quality=95, subsampling=0)
    Image.new("L", (8, 8), 100).save(path("grey_progressive.jpg"), quality=95, progressive=True)


def bmp():
    img = Image.new("RGB", (5, 3))
    img.putdata([RED] * 5 + [GREEN] * 5 + [BLUE] * 5)
    img.save(path("solid.bmp"))


def read(name):
    with open(path(name), "rb") as f:
        return f.read()


def main():
    anim, frame2 = animation()
    write("anim.gif", anim)
    write("still.gif", interlaced_still())
    png_with_alpha()
    jpegs()
    bmp()

    # Damaged copies: cut inside the image data, and a PNG whose pixel data fails its check.
    write("anim_truncated.gif", anim[:frame2 + 3])
    write("alpha_truncated.png", read("alpha.png")[:len(read("alpha.png")) // 2])
    write("photo_truncated.jpg", read("photo.jpg")[:len(read("photo.jpg")) * 2 // 3])
    write("solid_truncated.bmp", read("solid.bmp")[:len(read("solid.bmp")) // 2])
    png = bytearray(read("alpha.png"))
    idat = png.index(b"IDAT")
    png[idat + 6] ^= 0xFF
    write("alpha_corrupt.png", bytes(png))

    # An independent reader agrees on the frames and delays.
    with Image.open(path("anim.gif")) as gif:
        assert gif.n_frames == 4, gif.n_frames
        delays = []
        for n in range(gif.n_frames):
            gif.seek(n)
            delays.append(gif.info.get("duration"))
        assert delays[:3] == [100, 200, 300], delays
        gif.seek(0)
        assert gif.convert("RGB").getpixel((3, 3)) == RED
    with Image.open(path("still.gif")) as gif:
        assert gif.size == (6, 12) and gif.n_frames == 1
        rgba = gif.convert("RGBA")
        assert rgba.getpixel((1, 2))[3] == 0
        assert [rgba.getpixel((2, y))[:3] for y in range(2, 6)] == [RED, GREEN, BLUE, RED]


if __name__ == "__main__":
    main()
