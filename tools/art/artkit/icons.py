"""Pictures several scripts draw alike: the four attributes' marks (a heart for 決斷, a note for
創意, a star for 親和, a smiling face for 行動), white on a disc of the attribute's colours; the
phone's event kinds (chat, feed post, call, news, any other), a white mark on a round badge; the
rarities' tags (N, NH, R, SR, SSR), which the rarity badges and the card frames show alike."""
import math
from PIL import Image
from .draw import caption, gradient, layer, mix, picture, shapes

K = 8  # drawn K times larger, then scaled down: smooth edges at 32 pixels
# light and deep colour of attributes 1 to 4
ATTR_COLOURS = {1: ((255, 182, 206), (255, 120, 170)), 2: ((170, 210, 255), (100, 140, 240)),
                3: ((255, 214, 150), (255, 150, 90)), 4: ((210, 180, 255), (150, 110, 230))}
WHITE = (255, 255, 255, 255)


def table_colours():
    """The base attributes' colours 1 to 4 as the attribute table gives them, (r, g, b) each: the
    ink of attribute texts, kept in one place with the game's own reading of it."""
    out = {}
    for line in open("content/tables/C_ZyAllAttr.tsv", encoding="utf-8"):
        f = line.rstrip("\n").split("\t")
        if line.startswith("#") or len(f) < 5 or f[1] != "1":
            continue
        out[int(f[2])] = tuple(int(f[4][i:i + 2], 16) for i in (0, 2, 4))
    return [out[k] for k in range(1, 5)]


def attribute(attr, S=32):
    """Attribute `attr` (1 to 4) as an S x S picture."""
    light, deep = ATTR_COLOURS[attr]
    N = S * K
    im = picture(N, N)
    d = shapes(im)
    for k in range(24):  # the disc, light at the top left to deep at its rim
        t = k / 23
        r = N / 2 * (1 - 0.45 * t)
        cx, cy = N / 2 - N * 0.08 * t, N / 2 - N * 0.08 * t
        d.ellipse([cx - r, cy - r, cx + r - 1, cy + r - 1], fill=tuple(int(v) for v in mix(deep, light, t)) + (255,))
    u = N / 32  # the marks in units of a 32-pixel picture
    P = lambda pts: [(16 * u + x * u, 16 * u + y * u) for x, y in pts]
    E = lambda x0, y0, x1, y1: [16 * u + x0 * u, 16 * u + y0 * u, 16 * u + x1 * u, 16 * u + y1 * u]
    if attr == 1:
        d.ellipse(E(-8.5, -7, 0.5, 2), fill=WHITE)
        d.ellipse(E(-0.5, -7, 8.5, 2), fill=WHITE)
        d.polygon(P([(-8.2, -1.5), (8.2, -1.5), (0, 8.5)]), fill=WHITE)
    elif attr == 2:
        d.ellipse(E(-7, 2, 0, 8), fill=WHITE)
        d.rectangle(E(-2, -8, 0.5, 5), fill=WHITE)
        d.polygon(P([(-2, -8.5), (7, -5.5), (7, -1.5), (0.5, -4)]), fill=WHITE)
    elif attr == 3:
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 9.5 if k % 2 == 0 else 4.2
            pts.append((math.cos(a) * rr, math.sin(a) * rr + 0.6))
        d.polygon(P(pts), fill=WHITE)
    else:
        d.ellipse(E(-8.5, -8.5, 8.5, 8.5), fill=WHITE)
        eye = tuple(int(v) for v in deep) + (255,)
        d.ellipse(E(-5, -4, -2, -0.5), fill=eye)
        d.ellipse(E(2, -4, 5, -0.5), fill=eye)
        d.arc(E(-5, -3, 5, 5.5), 25, 155, fill=eye, width=int(1.8 * u))
    return im.resize((S, S), Image.LANCZOS)


def fragment(S=36):
    """The mark of a card's fragment: a golden card broken in two along a jagged crack, a spark
    at the break."""
    N = S * K
    im = picture(N, N)
    d = shapes(im)
    u = N / 36
    P = lambda pts, dx=0, dy=0: [((x + dx) * u, (y + dy) * u) for x, y in pts]
    crack = [(25, 4), (19, 13), (23, 17), (15, 24), (18, 28), (11, 33)]
    left = [(4, 6), (8, 3)] + crack + [(6, 33), (3, 29)]
    right = [(27, 3), (31, 6), (31, 31), (28, 34), (13, 34)] + crack[::-1][1:]
    rim, face = (205, 130, 40, 255), (255, 205, 90, 255)
    for part, (dx, dy) in ((left, (-1.2, 0.6)), (right, (1.2, -0.6))):
        d.polygon(P(part, dx, dy), fill=WHITE)
        d.line(P(part + part[:1], dx, dy), fill=WHITE, width=int(3 * u), joint="curve")
        d.polygon(P(part, dx, dy), fill=rim)
    inner = lambda part, dx, dy: [(x + (18 - x) * 0.16 + dx, y + (18 - y) * 0.16 + dy) for x, y in part]
    d.polygon(P(inner(left, -1.2, 0.6)), fill=face)
    d.polygon(P(inner(right, 1.2, -0.6)), fill=face)
    # a small star on the larger piece
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = 5 if k % 2 == 0 else 2.2
        pts.append((24.5 + math.cos(a) * rr, 21 + math.sin(a) * rr))
    d.polygon(P(pts), fill=WHITE)
    return im.resize((S, S), Image.LANCZOS)


# the phone's event kinds: each a colour and a white mark drawn in a 64-unit box
PHONE_COLOURS = {"chat": (90, 190, 120), "post": (80, 130, 220), "call": (240, 150, 60),
                 "news": (170, 100, 200), "play": (230, 120, 160)}


def phone_event(kind, S=64):
    """The round badge of phone event `kind` as an S x S picture."""
    c = PHONE_COLOURS[kind]
    N = 4 * S
    im = picture(N, N)
    d = shapes(im)
    u = N / 64
    k = lambda *v: [x * u for x in v]
    d.ellipse([u, u, 63 * u - 1, 63 * u - 1], fill=c + (255,))
    c = c + (255,)
    if kind == "chat":    # a speech bubble with three dots
        d.rounded_rectangle(k(14, 16, 50, 42), radius=8 * u, fill=WHITE)
        d.polygon(k(20, 40, 30, 40, 18, 50), fill=WHITE)
        for x in (23, 32, 41): d.ellipse(k(x - 3, 26, x + 3, 32), fill=c)
    elif kind == "post":  # a photo post: a picture with a hill and the sun, a line of text
        d.rounded_rectangle(k(14, 14, 50, 50), radius=5 * u, fill=WHITE)
        d.rectangle(k(19, 19, 45, 36), fill=c)
        d.polygon(k(19, 36, 28, 27, 36, 36), fill=WHITE)
        d.ellipse(k(36, 22, 42, 28), fill=WHITE)
        d.rectangle(k(19, 40, 40, 44), fill=c)
    elif kind == "call":  # a telephone handset: a curved grip with the ear and mouth pieces at its ends
        d.arc(k(17, -9, 71, 45), 90, 180, fill=WHITE, width=int(8 * u))
        d.ellipse(k(12, 10, 26, 24), fill=WHITE)
        d.ellipse(k(37, 38, 51, 52), fill=WHITE)
    elif kind == "news":  # a folded newspaper: headline, a picture and columns
        d.rectangle(k(14, 16, 50, 48), fill=WHITE)
        d.rectangle(k(18, 20, 46, 25), fill=c)
        d.rectangle(k(18, 29, 30, 43), fill=c)
        for y in (30, 35, 40): d.rectangle(k(33, y, 46, y + 2), fill=c)
    else:                 # a play mark
        d.polygon(k(24, 16, 24, 48, 50, 32), fill=WHITE)
    return im.resize((S, S), Image.LANCZOS)


# each rarity's tag: its letters and colour, N to SSR
RARITY_TAGS = {"n": (150, 150, 160), "nh": (90, 185, 125), "r": (80, 130, 225), "sr": (175, 95, 225),
               "ssr": (235, 170, 30)}


def rarity_tag(name, w=64, h=32):
    """The rarity's letters on a glossy plate, drawn at four times its size and scaled down."""
    col = RARITY_TAGS[name]
    light = lambda c, t: tuple(int(v + (255 - v) * t) for v in c)
    dark = lambda c, t: tuple(int(v * (1 - t)) for v in c)
    S = 4
    w4, h4 = 64 * S, 32 * S
    top, bottom = light(col, 0.45), dark(col, 0.25)
    im = picture(w4, h4)
    plate = gradient(w4, h4, top + (255,), bottom + (255,))
    mask = picture(w4, h4)
    shapes(mask).rounded_rectangle((2 * S, 2 * S, w4 - 2 * S - 1, h4 - 2 * S - 1), 10 * S, fill=(255, 255, 255, 255))
    im.paste(plate, (0, 0), mask)
    d = shapes(im)
    d.rounded_rectangle((2 * S, 2 * S, w4 - 2 * S - 1, h4 - 2 * S - 1), 10 * S, outline=(255, 255, 255, 255), width=2 * S)
    gloss = picture(w4, h4)
    shapes(gloss).rounded_rectangle((5 * S, 4 * S, w4 - 5 * S - 1, 14 * S), 6 * S, fill=(255, 255, 255, 70))
    im = layer(im, gloss)
    letters = name.upper()
    caption(im, (w4 // 2, h4 // 2 + S), letters, (19 if len(letters) < 3 else 17) * S, bold=True,
            outline=dark(col, 0.5) + (255,), width=2 * S)
    return im.resize((w, h), Image.LANCZOS)
