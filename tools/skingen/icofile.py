"""Icons as .ico files hold them: 32-bit images with AND masks, the largest first."""

import struct


def ico_image(picture):
    """One icon image: a 32-bit DIB of twice the height, colour rows then the AND mask, bottom-up."""
    w, h = picture.size
    colour = bytearray()
    mask = bytearray()
    mask_row = (w + 31) // 32 * 4
    for y in reversed(range(h)):
        bits = bytearray(mask_row)
        for x in range(w):
            r, g, b, a = picture.getpixel((x, y))
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
                r = g = b = a = 0
            colour += bytes((b, g, r, a))
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico_bytes(pictures):
    """An .ico file of RGBA pictures."""
    images = [ico_image(p) for p in pictures]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for picture, image in zip(pictures, images):
        w, h = picture.size
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)
