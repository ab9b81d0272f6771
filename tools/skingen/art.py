"""Drawing of the skin's pictures: table background, board, stones, buttons, digits, panel pictures.

Everything is drawn here from shapes, gradients and seeded noise; shapes are drawn four times larger
and scaled down for smooth edges.
"""

import math
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SS = 4  # supersampling factor

SAND_TOP, SAND_BOTTOM = (226, 213, 188), (211, 194, 163)
WALNUT_TOP, WALNUT_BOTTOM = (98, 66, 42), (72, 47, 29)
CARD, CARD_EDGE = (248, 242, 229), (196, 171, 132)
WELL, WELL_EDGE = (255, 252, 245), (224, 207, 176)
LABEL = (132, 100, 68)
WOOD = (224, 182, 118)
GRID = (72, 50, 30)
CREAM = (250, 238, 214)


def font(px, path=CJK_FONT):
    return ImageFont.truetype(path, px)


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def smooth_noise(w, h, cells_x, cells_y, rng):
    """Grey noise between 0 and 255 that varies over about cells_x x cells_y blobs."""
    seed = Image.new("L", (cells_x + 3, cells_y + 3))
    seed.putdata([rng.randrange(256) for _ in range((cells_x + 3) * (cells_y + 3))])
    big = seed.resize(((cells_x + 3) * w // cells_x, (cells_y + 3) * h // cells_y), Image.BICUBIC)
    return big.crop((w // cells_x, h // cells_y, w // cells_x + w, h // cells_y + h))


def vertical_gradient(w, h, top, bottom):
    image = Image.new("RGB", (w, h))
    draw = ImageDraw.Draw(image)
    for y in range(h):
        draw.line([(0, y), (w, y)], fill=lerp(top, bottom, y / max(1, h - 1)))
    return image


def lift_black(image):
    """Black is the transparent key of the client's bitmaps, so nothing may be drawn pure black."""
    return image.point(lambda c: max(c, 1))


def shaded(base, noise, amount, fine=None, fine_amount=0):
    """base tinted lighter or darker by the noise images."""
    w, h = base.size
    n = noise.load()
    f = fine.load() if fine else None
    out = base.copy()
    px = out.load()
    for y in range(h):
        for x in range(w):
            k = 1 + amount * (n[x, y] - 128) / 128
            if f:
                k += fine_amount * (f[x, y] - 128) / 128
            r, g, b = px[x, y]
            px[x, y] = (min(255, round(r * k)), min(255, round(g * k)), min(255, round(b * k)))
    return out


# --- the table -----------------------------------------------------------------------------------


def table_background(layout, seed):
    m = layout.m
    rng = random.Random(seed)
    w, h = m.width, m.height
    base = vertical_gradient(w, h, SAND_TOP, SAND_BOTTOM)
    image = shaded(base, smooth_noise(w, h, 6, 5, rng), 0.025, smooth_noise(w, h, w // 3, h // 3, rng), 0.012)
    band = vertical_gradient(w, m.caption, WALNUT_TOP, WALNUT_BOTTOM)
    band = shaded(band, smooth_noise(w, m.caption, 3, 60, rng), 0.05)
    image.paste(band, (0, 0))
    draw = ImageDraw.Draw(image)
    draw.line([(0, m.caption - 2), (w, m.caption - 2)], fill=(140, 102, 64))
    draw.line([(0, m.caption - 1), (w, m.caption - 1)], fill=(58, 38, 24))
    draw_emblem(image, layout.emblem)
    return image


def soft_shadow(image, box, radius, spread=3, strength=70):
    """A blurred shadow a little below box, drawn onto image."""
    x0, y0, x1, y1 = box
    pad = 3 * spread
    mask = Image.new("L", (x1 - x0 + 2 * pad, y1 - y0 + 2 * pad))
    ImageDraw.Draw(mask).rounded_rectangle((pad, pad + 1, pad + x1 - x0, pad + y1 - y0 + 1), radius,
                                           fill=strength)
    mask = mask.filter(ImageFilter.GaussianBlur(spread))
    image.paste((60, 40, 20), (x0 - pad, y0 - pad), mask)


def smooth_shape(size, draw_big):
    """An RGBA picture of size drawn by draw_big(draw, scale) four times larger, then scaled down."""
    w, h = size
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    draw_big(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def rounded_panel(image, box, radius, fill, edge, shadow=True):
    if shadow:
        soft_shadow(image, box, radius)
    w, h = box[2] - box[0], box[3] - box[1]
    shape = smooth_shape((w, h), lambda d, s: d.rounded_rectangle(
        (0, 0, w * s - 1, h * s - 1), radius * s, fill=fill, outline=edge, width=s))
    image.paste(shape, box[:2], shape)


def draw_text(image, xy, text, px, colour, path=CJK_FONT, anchor="la"):
    ImageDraw.Draw(image).text(xy, text, font=font(px, path), fill=colour, anchor=anchor)


def draw_panels(image, layout):
    m = layout.m
    for box, header in layout.cards:
        rounded_panel(image, box, 6, CARD, CARD_EDGE)
        if header:
            draw_text(image, (box[0] + m.pad + 4, box[1] + m.pad), header, m.label_px, LABEL)
            y = box[1] + m.label_px + 2 * m.pad - 4
            ImageDraw.Draw(image).line([(box[0] + m.pad, y), (box[2] - m.pad, y)], fill=(226, 210, 180))
    for box in layout.wells:
        rounded_panel(image, (box[0] - 3, box[1] - 1, box[2] + 2, box[3] + 1), 3, WELL, WELL_EDGE,
                      shadow=False)
    draw = ImageDraw.Draw(image)
    for box in layout.frames:
        draw.rectangle((box[0] - 1, box[1] - 1, box[2], box[3]), outline=(186, 158, 118))
        draw.rectangle(box[:2] + (box[2] - 1, box[3] - 1), fill=(238, 229, 210))
    for box in layout.dimples:
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        r = layout.m.marker / 2 + 3
        dimple = smooth_shape((box[2] - box[0], box[3] - box[1]), lambda d, s: d.ellipse(
            ((cx - box[0] - r) * s, (cy - box[1] - r) * s, (cx - box[0] + r) * s, (cy - box[1] + r) * s),
            fill=(232, 219, 194), outline=(214, 194, 160), width=s))
        image.paste(dimple, box[:2], dimple)
    for x, y, text in layout.labels:
        draw_text(image, (x, y), text, m.label_px, LABEL)
    tray = layout.tray
    rounded_panel(image, tray, 6, (218, 201, 170), (192, 168, 128), shadow=False)


def draw_emblem(image, box):
    """Two overlapping stones, black and white, left of the title."""
    w = box[2] - box[0]
    black, white = stone(w * 3 // 4, "black"), stone(w * 3 // 4, "white")
    image.paste(black, box[:2], black)
    image.paste(white, (box[2] - white.width, box[3] - white.height), white)


# --- the board -----------------------------------------------------------------------------------


def wood(w, h, rng, base=WOOD):
    """Wood with its grain running across, calm enough for the lines to stay clear."""
    streak = smooth_noise(w, h, 2, max(6, h // 5), rng).load()
    bend = smooth_noise(w, h, 3, 2, rng).load()
    fine = smooth_noise(w, h, max(8, w // 2), max(8, h // 2), rng).load()
    image = Image.new("RGB", (w, h))
    px = image.load()
    for y in range(h):
        for x in range(w):
            t = math.sin((y + bend[x, y] * 0.35) * 0.22 + streak[x, y] / 40)
            k = 0.955 + 0.03 * t + 0.03 * (streak[x, y] - 128) / 128 + 0.012 * (fine[x, y] - 128) / 128
            px[x, y] = tuple(min(255, round(c * k)) for c in base)
    return image


def board_picture(layout, seed):
    """The playing board's window: wood, bevel, the 15 x 15 lines, star points and coordinates."""
    m = layout.m
    size = layout.board_size
    image = wood(size, size, random.Random(seed))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, size - 1, size - 1), outline=(104, 70, 38))
    draw.line([(1, 1), (size - 2, 1)], fill=(240, 206, 150))
    draw.line([(1, 1), (1, size - 2)], fill=(240, 206, 150))
    draw.line([(1, size - 2), (size - 2, size - 2)], fill=(176, 130, 78))
    draw.line([(size - 2, 1), (size - 2, size - 2)], fill=(176, 130, 78))
    first, last = m.offset, m.offset + 14 * m.step
    for i in range(15):
        p = m.offset + i * m.step
        draw.line([(first, p), (last, p)], fill=GRID)
        draw.line([(p, first), (p, last)], fill=GRID)
    # The outer square is drawn twice as thick, outward.
    draw.rectangle((first - 1, first - 1, last + 1, last + 1), outline=GRID)
    r = 3.6 if m.step > 30 else 3
    for col, row in ((3, 3), (3, 11), (11, 3), (11, 11), (7, 7)):
        cx, cy = m.offset + col * m.step, m.offset + row * m.step
        dot = smooth_shape((9, 9), lambda d, s: d.ellipse(((4.5 - r) * s, (4.5 - r) * s, (4.5 + r) * s,
                                                           (4.5 + r) * s), fill=GRID + (255,)))
        image.paste(dot, (cx - 4, cy - 4), dot)
    labels = font(m.board_label_px, LATIN_FONT)
    band = m.offset - m.stone // 2 - 1  # between the edge stones and the bevel
    for i in range(15):
        p = m.offset + i * m.step
        draw.text((band / 2 + 1, p), str(15 - i), font=labels, fill=(98, 68, 40), anchor="mm")
        draw.text((p, size - band / 2 - 1), chr(ord("A") + i), font=labels, fill=(98, 68, 40), anchor="mm")
    return image


# --- stones and marks ----------------------------------------------------------------------------


def stone(d, colour):
    """A stone of d x d pixels with a soft highlight, its edge and shadow in the alpha channel."""
    big = d * SS
    body = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    px = body.load()
    r = (big - 1.5 * SS) / 2
    cx = cy = r + 0.25 * SS
    lx, ly = cx - r * 0.38, cy - r * 0.42  # the light comes from the upper left
    for y in range(big):
        for x in range(big):
            dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if dist > r:
                continue
            t = min(1.0, math.hypot(x + 0.5 - lx, y + 0.5 - ly) / (1.45 * r))
            if colour == "black":
                c = lerp((112, 112, 118), (26, 26, 30), t ** 0.6)
            else:
                c = lerp((255, 255, 252), (196, 194, 186), t ** 1.6)
            px[x, y] = c + (255,)
    shadow = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    dx, dy = 0.8 * SS, 1.2 * SS
    ImageDraw.Draw(shadow).ellipse((cx - r + dx, cy - r + dy, cx + r + dx, cy + r + dy), fill=(40, 24, 8, 110))
    shadow = shadow.filter(ImageFilter.GaussianBlur(0.8 * SS))
    shadow.alpha_composite(body)
    return shadow.resize((d, d), Image.LANCZOS)


def mark_frame(d):
    """Four red corner brackets around a stone: the last move, the offered pair, the winning line."""
    def draw(dr, s):
        e, arm, w = 0.5 * s, d * 0.3 * s, max(2, round(d / 14)) * s
        far = d * s - 1 - e
        for x, y, dx, dy in ((e, e, 1, 1), (far, e, -1, 1), (e, far, 1, -1), (far, far, -1, -1)):
            dr.rectangle(sorted_box(x, y, x + dx * arm, y + dy * w), fill=(220, 34, 26, 255))
            dr.rectangle(sorted_box(x, y, x + dx * w, y + dy * arm), fill=(220, 34, 26, 255))
    return smooth_shape((d, d), draw)


def sorted_box(x0, y0, x1, y1):
    return (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))


def halo(d):
    """A warm ring that lights up the stones of a finished line."""
    return smooth_shape((d + 6, d + 6), lambda dr, s: dr.ellipse((s, s, (d + 5) * s, (d + 5) * s),
                                                                 outline=(255, 196, 64, 230), width=2 * s))


# --- buttons -------------------------------------------------------------------------------------


def button_strip(background, frames):
    """A strip of frames side by side, each drawn over the part of the table it covers."""
    w, h = background.size
    strip = Image.new("RGB", (w * len(frames), h))
    for i, draw_frame in enumerate(frames):
        frame = background.convert("RGBA")
        draw_frame(frame)
        strip.paste(frame.convert("RGB"), (i * w, 0))
    return lift_black(strip)


def pill(frame, fill, edge, radius=4):
    w, h = frame.size
    shape = smooth_shape((w, h), lambda d, s: d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), radius * s,
                                                                  fill=fill, outline=edge, width=s))
    frame.alpha_composite(shape)


def glyph(frame, draw_big, dy=0):
    shape = smooth_shape(frame.size, draw_big)
    frame.alpha_composite(shape, (0, dy))


def caption_button(background, kind):
    """Minimise or close: normal, pointed at, pressed."""
    w, h = background.size

    def mark(colour, dy=0):
        def draw(d, s):
            cx, cy, r, lw = w * s / 2, h * s / 2, min(w, h) * s * 0.22, 1.6 * s
            if kind == "close":
                d.line([(cx - r, cy - r), (cx + r, cy + r)], fill=colour, width=round(lw))
                d.line([(cx - r, cy + r), (cx + r, cy - r)], fill=colour, width=round(lw))
            else:
                d.line([(cx - r, cy + r * 0.6), (cx + r, cy + r * 0.6)], fill=colour, width=round(lw))
        return lambda f: glyph(f, draw, dy)

    hot = (196, 62, 44, 255) if kind == "close" else (132, 94, 60, 255)
    down = (156, 44, 30, 255) if kind == "close" else (92, 62, 38, 255)
    return button_strip(background, [
        mark(CREAM + (220,)),
        lambda f: (pill(f, hot, (230, 190, 150, 160)), mark((255, 250, 240, 255))(f)),
        lambda f: (pill(f, down, (60, 36, 20, 200)), mark((240, 226, 206, 255), 1)(f)),
    ])


def link_icon(kind, colour):
    """Small pictures of the four link buttons: lobby, options, help, leave."""
    def draw(d, s, x, y, size):
        u = size * s / 12
        X, Y = x * s, y * s
        width = max(1, round(1.3 * u))
        if kind == "hall":  # a house
            d.polygon([(X + 6 * u, Y + 0.5 * u), (X + 12 * u, Y + 6 * u), (X, Y + 6 * u)], fill=colour)
            d.rectangle((X + 2 * u, Y + 6 * u, X + 10 * u, Y + 11.5 * u), fill=colour)
            d.rectangle((X + 5 * u, Y + 8 * u, X + 7 * u, Y + 11.5 * u), fill=(0, 0, 0, 0))
        elif kind == "set":  # a gear
            for k in range(8):
                a = k * math.pi / 4
                d.line([(X + 6 * u + 3 * u * math.cos(a), Y + 6 * u + 3 * u * math.sin(a)),
                        (X + 6 * u + 5.8 * u * math.cos(a), Y + 6 * u + 5.8 * u * math.sin(a))],
                       fill=colour, width=round(2.2 * u))
            d.ellipse((X + 1.8 * u, Y + 1.8 * u, X + 10.2 * u, Y + 10.2 * u), fill=colour)
            d.ellipse((X + 4.3 * u, Y + 4.3 * u, X + 7.7 * u, Y + 7.7 * u), fill=(0, 0, 0, 0))
        elif kind == "help":  # a question mark in a ring
            d.ellipse((X + 0.5 * u, Y + 0.5 * u, X + 11.5 * u, Y + 11.5 * u), outline=colour, width=width)
            d.arc((X + 3.8 * u, Y + 2.6 * u, X + 8.2 * u, Y + 6.6 * u), 180, 90, fill=colour, width=width)
            d.line([(X + 6 * u, Y + 6.6 * u), (X + 6 * u, Y + 7.8 * u)], fill=colour, width=width)
            d.ellipse((X + 5.2 * u, Y + 8.7 * u, X + 6.8 * u, Y + 10.3 * u), fill=colour)
        else:  # leave: a door with an arrow out of it
            d.rectangle((X + 0.5 * u, Y + 0.5 * u, X + 6.5 * u, Y + 11.5 * u), outline=colour, width=width)
            d.line([(X + 4 * u, Y + 6 * u), (X + 11.5 * u, Y + 6 * u)], fill=colour, width=width)
            d.line([(X + 9 * u, Y + 3.5 * u), (X + 11.5 * u, Y + 6 * u), (X + 9 * u, Y + 8.5 * u)],
                   fill=colour, width=width)
    return draw


def link_button(background, kind, text):
    w, h = background.size
    text_px = 12
    icon = 12 if h >= 22 else 11
    text_w = font(text_px).getlength(text)
    x0 = round((w - icon - 3 - text_w) / 2)

    def face(colour, dy=0):
        def paint(frame):
            glyph(frame, lambda d, s: link_icon(kind, colour)(d, s, x0, (h - icon) / 2 + dy, icon))
            draw_text(frame, (x0 + icon + 3, h / 2 + dy), text, text_px, colour, anchor="lm")
        return paint

    return button_strip(background, [
        face(CREAM + (255,)),
        lambda f: (pill(f, (132, 94, 60, 255), (214, 176, 130, 180)), face((255, 248, 232, 255))(f)),
        lambda f: (pill(f, (86, 58, 36, 255), (52, 32, 18, 220)), face((236, 220, 196, 255), 1)(f)),
    ])


def action_button(size):
    """The magic-action button: normal and pointed at, side by side, with alpha."""
    w, h = size
    strip = Image.new("RGBA", (2 * w, h), (0, 0, 0, 0))
    for i, (top, bottom, edge) in enumerate((((186, 96, 58), (150, 66, 38), (120, 52, 30)),
                                             ((214, 120, 70), (176, 82, 46), (138, 62, 34)))):
        def draw(d, s, top=top, bottom=bottom, edge=edge):
            for y in range(h * s):
                c = lerp(top, bottom, y / (h * s))
                d.line([(0, y), (w * s, y)], fill=c + (255,))
        body = smooth_shape((w, h), draw)
        mask = smooth_shape((w, h), lambda d, s: d.rounded_rectangle((0, 0, w * s - 1, h * s - 1), h * s // 2,
                                                                     fill=(255, 255, 255, 255)))
        body.putalpha(mask.getchannel("A"))
        ring = smooth_shape((w, h), lambda d, s, edge=edge: d.rounded_rectangle(
            (0, 0, w * s - 1, h * s - 1), h * s // 2, outline=edge + (255,), width=s))
        body.alpha_composite(ring)
        star = smooth_shape((h, h), lambda d, s: d.polygon(
            star_points(h * s / 2, h * s / 2, h * s * 0.32, h * s * 0.13), fill=(255, 232, 160, 255)))
        body.alpha_composite(star, (h // 3, 0))
        draw_text(body, (h // 3 + h + 1, h / 2), "魔法动作", 12, (255, 246, 232), anchor="lm")
        strip.alpha_composite(body, (i * w, 0))
    return strip


def star_points(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def digit_strip(cell):
    """The digits 0 to 9, each in a cell of the given size, light on the black key colour."""
    w, h = cell
    strip = Image.new("RGB", (10 * w, h), (0, 0, 0))
    for n in range(10):
        cellpic = smooth_shape((w, h), lambda d, s: d.text((w * s / 2, h * s / 2), str(n), anchor="mm",
                                                            font=font((h - 2) * s, LATIN_BOLD),
                                                            fill=(250, 222, 160, 255)))
        strip.paste(cellpic, (n * w, 0), cellpic)
    return strip


# --- the panel pictures --------------------------------------------------------------------------


def show_frames(size, moves, winner, seed):
    """A small board on which a game of a few moves ends in five in a row; frames and delays."""
    w, h = size
    side = w - 12
    grid = 7
    step = (side - 12) / (grid - 1)
    top = (h - side) // 2
    rng = random.Random(seed)
    back = vertical_gradient(w, h, (242, 233, 214), (226, 212, 186))
    back = shaded(back, smooth_noise(w, h, 3, 4, rng), 0.02)
    board = wood(side, side, rng)
    soft_shadow(back, (6, top, 6 + side, top + side), 3, spread=2, strength=80)
    draw = ImageDraw.Draw(board)
    draw.rectangle((0, 0, side - 1, side - 1), outline=(150, 106, 60))
    for i in range(grid):
        p = round(6 + i * step)
        draw.line([(6, p), (side - 7, p)], fill=GRID)
        draw.line([(p, 6), (p, side - 7)], fill=GRID)
    back.paste(board, (6, top))
    d = int(step * 0.9) | 1
    pictures = {"black": stone(d, "black"), "white": stone(d, "white")}
    glow = halo(d)

    def at(col, row):
        return (round(6 + 6 + col * step) - d // 2, round(top + 6 + row * step) - d // 2)

    frames, delays = [back.copy()], [900]  # milliseconds
    played = back.copy()
    for n, (col, row) in enumerate(moves):
        colour = "black" if n % 2 == 0 else "white"
        played.paste(pictures[colour], at(col, row), pictures[colour])
        frames.append(played.copy())
        delays.append(700)
    line = [moves[i] for i in winner]
    for _ in range(3):
        shown = played.copy()
        for col, row in line:
            x, y = at(col, row)
            shown.paste(glow, (x - 3, y - 3), glow)
        frames += [shown, played.copy()]
        delays += [450, 350]
    frames.append(shown)
    delays.append(2500)
    return frames, delays


def save_gif(path, frames, delays):
    """All frames on one palette and opaque, each left in place for the next (disposal 1)."""
    palette = frames[-1].quantize(colors=255, method=Image.Quantize.MEDIANCUT)
    coded = [f.quantize(palette=palette, dither=Image.Dither.NONE) for f in frames]
    coded[0].save(path, save_all=True, append_images=coded[1:], duration=delays, loop=0, disposal=1,
                  optimize=False)
