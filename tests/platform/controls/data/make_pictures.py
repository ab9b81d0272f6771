#!/usr/bin/python3
"""Writes the pictures the web view's tests serve: one banner as PNG, GIF and JPEG.

A 120 x 30 banner, red on its left half and blue on its right, with a white bar across the
middle, so that a test can tell where it was drawn and how it was scaled. Run it with Debian's
python3 (python3-pil) and commit what it writes.
"""

import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))

banner = Image.new("RGB", (120, 30), (200, 30, 30))
draw = ImageDraw.Draw(banner)
draw.rectangle([60, 0, 119, 29], fill=(30, 30, 200))
draw.rectangle([0, 13, 119, 16], fill=(255, 255, 255))

banner.save(os.path.join(HERE, "banner.png"))
banner.quantize(colors=4).save(os.path.join(HERE, "banner.gif"))
banner.save(os.path.join(HERE, "banner.jpg"), quality=95)
