#!/usr/bin/env python3
"""Draws the outings' simple pictures into content/ui_icon/: the date coin icon_datekey (a key), the
outing pictures out_101 to out_111, out_201 and out_202 (each its place, artkit.scenery) and,
for the outing banner, their unlocked pictures out_<id>_s (the picture in a gold ring). Run from the repository root:
python3 tools/art/make-date-art.py"""
import math
from PIL import Image, ImageDraw
from artkit import scenery
from artkit.draw import ICON, NONE, save

def date_key():
    """The date coin is a key: an upright rose-gold key whose round bow holds a pink heart, told
    apart from the gold heart-bowed key item that refills it. Drawn four times larger, then scaled."""
    K = 4
    im = Image.new("RGBA", (64 * K, 64 * K), NONE)
    d = ImageDraw.Draw(im)
    deep, body, hi = (176, 92, 92, 255), (236, 160, 140, 255), (255, 222, 206, 255)
    def el(x0, y0, x1, y1, fill):
        d.ellipse([x0 * K, y0 * K, x1 * K, y1 * K], fill=fill)
    def rc(x0, y0, x1, y1, fill, r=1):
        d.rounded_rectangle([x0 * K, y0 * K, x1 * K, y1 * K], r * K, fill=fill)
    # the shaft and its two teeth, outline first
    rc(28, 26, 36, 60, deep, 3)
    rc(34, 44, 47, 51, deep, 2)
    rc(34, 53, 44, 60, deep, 2)
    rc(30, 28, 34, 58, body, 2)
    rc(33, 46, 45, 49, body, 1)
    rc(33, 55, 42, 58, body, 1)
    # the round bow with a heart in its eye
    el(13, 2, 51, 40, deep)
    el(16, 5, 48, 37, body)
    el(21, 10, 43, 32, (255, 246, 240, 255))
    u = 10
    cx, cy = 32, 21
    el(cx - u, cy - u * 0.9, cx + u * 0.05, cy + u * 0.15, (232, 84, 128, 255))
    el(cx - u * 0.05, cy - u * 0.9, cx + u, cy + u * 0.15, (232, 84, 128, 255))
    d.polygon([((cx - u * 0.95) * K, (cy - 0.2 * u) * K), ((cx + u * 0.95) * K, (cy - 0.2 * u) * K),
               (cx * K, (cy + u * 0.95) * K)], fill=(232, 84, 128, 255))
    el(18, 8, 24, 14, hi)
    return im.resize((128, 128), Image.LANCZOS)  # rewards show it at 80 px and more
save(ICON + "icon_datekey.png", date_key())

# Each outing's picture is its place (artkit.scenery, as the outing map and the endings draw it)
# in a disc with a white edge; the unlocked one the same in a gold ring.
def ferris(w, h, seed=0):
    v = scenery.View(w, h, (255, 196, 222), (255, 236, 226))
    scenery.clouds(v, seed, 2, 0.12)
    cx, cy, r = 0.5, 0.44, 0.28
    for k in range(12):
        a = math.radians(k * 30)
        v.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], (250, 250, 255), 0.008)
    v.oval(cx - r, cy - r, cx + r, cy + r, (236, 110, 150))
    v.oval(cx - r + 0.02, cy - r + 0.02, cx + r - 0.02, cy + r - 0.02, (255, 214, 230))
    for k in range(12):
        a = math.radians(k * 30)
        v.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], (250, 250, 255), 0.008)
        v.disc(cx + r * math.cos(a), cy + r * math.sin(a) + 0.02, 0.03, ((240, 120, 150), (120, 170, 230), (250, 200, 90))[k % 3])
    v.poly([(cx, cy), (cx - 0.12, 0.84), (cx - 0.08, 0.84)], (200, 110, 150))
    v.poly([(cx, cy), (cx + 0.12, 0.84), (cx + 0.08, 0.84)], (200, 110, 150))
    v.disc(cx, cy, 0.03, (250, 230, 120))
    v.box(0, 0.84, 1, 1, (150, 196, 120))
    return v.image()


def fireworks(w, h, seed=0):
    v = scenery.View(w, h, (20, 24, 70), (80, 60, 120))
    for x, y, r, c in ((0.3, 0.3, 0.16, (255, 160, 80)), (0.7, 0.24, 0.13, (250, 120, 180)), (0.58, 0.5, 0.1, (150, 220, 250))):
        v.glow(x, y, r, c, 90)
        for k in range(14):
            a = math.radians(k * 360 / 14)
            v.line([(x + 0.3 * r * math.cos(a), y + 0.3 * r * math.sin(a)), (x + r * math.cos(a), y + r * math.sin(a))], c, 0.01)
    scenery.skyline(v, 0.86, (40, 40, 70), seed, (255, 220, 150), 0.16)
    v.box(0, 0.86, 1, 1, (50, 60, 80))
    return v.image()


def autumn(w, h, seed=0):
    v = scenery.View(w, h, (250, 230, 200), (255, 244, 226))
    scenery.hills(v, 0.66, (214, 150, 100), seed, 0.1)
    for x, y, r, c in ((0.22, 0.5, 0.16, (220, 80, 50)), (0.55, 0.46, 0.19, (240, 140, 60)), (0.84, 0.54, 0.14, (200, 60, 60))):
        v.box(x - 0.02, y, x + 0.02, 0.8, (120, 80, 60))
        v.disc(x, y, r, c)
        v.disc(x - r * 0.4, y - r * 0.3, r * 0.5, tuple(min(255, k + 25) for k in c))
    v.box(0, 0.8, 1, 1, (210, 150, 100))
    for x in (0.1, 0.3, 0.45, 0.7, 0.9):
        v.disc(x, 0.88, 0.02, (230, 90, 60))
    return v.image()


def aquarium(w, h, seed=0):
    v = scenery.View(w, h, (90, 170, 230), (40, 100, 180))
    for x, y in ((0.2, 0.2), (0.7, 0.3), (0.4, 0.1)):
        v.disc(x, y, 0.02, (200, 240, 255))
    for x, y, c, k in ((0.32, 0.4, (255, 160, 80), 1), (0.66, 0.56, (250, 220, 90), -1), (0.42, 0.66, (250, 120, 150), 1)):
        v.oval(x - 0.1, y - 0.05, x + 0.1, y + 0.05, c)
        v.poly([(x - 0.09 * k, y), (x - 0.17 * k, y - 0.06), (x - 0.17 * k, y + 0.06)], c)
        v.disc(x + 0.05 * k, y - 0.01, 0.012, (40, 40, 60))
    for x in (0.12, 0.86):
        v.line([(x, 1), (x - 0.03, 0.7), (x + 0.02, 0.55)], (80, 180, 120), 0.03)
    v.box(0, 0.86, 1, 1, (230, 210, 160))
    return v.image()


def gallery(w, h, seed=0):
    v = scenery.View(w, h, (244, 238, 228), (236, 228, 216))
    for x0, y0, x1, y1, c in ((0.12, 0.22, 0.42, 0.52, (150, 190, 230)), (0.52, 0.18, 0.88, 0.58, (250, 200, 160))):
        v.box(x0 - 0.03, y0 - 0.03, x1 + 0.03, y1 + 0.03, (180, 140, 90))
        v.box(x0, y0, x1, y1, c)
    v.poly([(0.14, 0.5), (0.24, 0.34), (0.32, 0.44), (0.36, 0.38), (0.4, 0.5)], (90, 150, 110))
    v.disc(0.7, 0.36, 0.08, (240, 120, 110))
    v.box(0, 0.72, 1, 1, (200, 170, 140))
    v.box(0.3, 0.64, 0.7, 0.72, (150, 110, 90))
    return v.image()


def observatory(w, h, seed=0):
    v = scenery.View(w, h, (16, 20, 56), (60, 60, 120))
    scenery.stars(v, seed, 22, 0.0, 0.55)
    v.disc(0.78, 0.18, 0.07, (250, 240, 170))
    v.disc(0.8, 0.16, 0.06, (30, 34, 80))
    v.box(0.3, 0.58, 0.7, 0.86, (220, 220, 236))
    v.disc(0.5, 0.58, 0.2, (236, 236, 246))
    v.box(0.46, 0.38, 0.54, 0.58, (60, 60, 90))
    v.line([(0.5, 0.5), (0.64, 0.34)], (120, 120, 150), 0.03)
    v.box(0, 0.86, 1, 1, (50, 50, 80))
    return v.image()


def late_snack(w, h):
    """The practice room at night with the snack on a low table in front: two steaming bowls of
    noodles, chopsticks across one, a paper take-away bag beside them."""
    K = 4
    top = Image.new("RGBA", (w * K, h * K), (0, 0, 0, 0))
    d = ImageDraw.Draw(top)
    P = lambda x, y: (x * w * K, (y - 0.08) * h * K)  # a little above the rim of the round frame
    d.rounded_rectangle([*P(0.08, 0.74), *P(0.92, 0.84)], radius=2 * K, fill=(120, 84, 62, 255))
    d.rectangle([*P(0.14, 0.84), *P(0.2, 0.97)], fill=(96, 66, 50, 255))
    d.rectangle([*P(0.8, 0.84), *P(0.86, 0.97)], fill=(96, 66, 50, 255))
    for cx in (0.3, 0.56):
        d.chord([*P(cx - 0.13, 0.62), *P(cx + 0.13, 0.84)], 0, 180, fill=(236, 90, 80, 255))
        d.ellipse([*P(cx - 0.13, 0.66), *P(cx + 0.13, 0.76)], fill=(250, 226, 170, 255))
        d.ellipse([*P(cx - 0.1, 0.68), *P(cx + 0.1, 0.74)], fill=(240, 200, 120, 255))
        for k in (-0.05, 0.0, 0.05):
            d.line([P(cx + k, 0.62), P(cx + k + 0.02, 0.55), P(cx + k - 0.01, 0.48)], fill=(255, 255, 255, 170), width=2 * K)
    d.line([P(0.44, 0.64), P(0.72, 0.7)], fill=(90, 60, 40, 255), width=2 * K)
    d.line([P(0.45, 0.66), P(0.73, 0.72)], fill=(90, 60, 40, 255), width=2 * K)
    d.polygon([P(0.72, 0.56), P(0.88, 0.56), P(0.9, 0.76), P(0.7, 0.76)], fill=(214, 180, 130, 255))
    d.rectangle([*P(0.74, 0.6), *P(0.86, 0.64)], fill=(236, 90, 80, 255))
    return Image.alpha_composite(scenery.rehearsal(w, h), top.resize((w, h), Image.LANCZOS))


PLACES = {
    "out_101": late_snack,           # the late snack in the practice room
    "out_102": scenery.cafe,         # the café
    "out_103": ferris,               # the amusement park's wheel
    "out_104": scenery.market,       # the night market
    "out_105": scenery.beach,        # the seaside at dusk
    "out_106": scenery.stage,        # backstage: the stage it leads to
    "out_107": fireworks,
    "out_108": autumn,               # the autumn leaves
    "out_109": aquarium,
    "out_110": gallery,              # the art gallery
    "out_111": observatory,
    "out_201": scenery.studio,       # the recording studio
    "out_202": lambda w, h: night(scenery.studio(w, h)),  # the studio late at night
}


def night(im):
    dark = Image.new("RGBA", im.size, (20, 20, 60, 110))
    return Image.alpha_composite(im, dark)


def framed(pic, size, edge, inner):
    """`pic` cut to a disc of `size`, inside rings of `edge` colours (outermost first) `inner` px in."""
    K = 4
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    mask = Image.new("L", (size * K, size * K), 0)
    ImageDraw.Draw(mask).ellipse([inner * K, inner * K, (size - inner) * K - 1, (size - inner) * K - 1], fill=255)
    out.paste(pic.resize((size, size), Image.LANCZOS), (0, 0), mask.resize((size, size), Image.LANCZOS))
    ring = Image.new("RGBA", (size * K, size * K), (0, 0, 0, 0))
    d = ImageDraw.Draw(ring)
    r = size * K / 2
    for i, (c, wdt) in enumerate(edge):
        d.ellipse([K * (1 + sum(w for _, w in edge[:i])), K * (1 + sum(w for _, w in edge[:i])),
                   size * K - 1 - K * (1 + sum(w for _, w in edge[:i])), size * K - 1 - K * (1 + sum(w for _, w in edge[:i]))],
                  outline=c, width=wdt * K)
    return Image.alpha_composite(out, ring.resize((size, size), Image.LANCZOS))


for name, draw in PLACES.items():
    pic = draw(192, 192)
    save(ICON + name + ".png", framed(pic, 96, [((255, 255, 255, 255), 3)], 3))
    save(ICON + name + "_s.png", framed(pic, 120, [((255, 240, 190, 255), 2), ((240, 200, 90, 255), 4)], 7))
