#!/usr/bin/env python3
"""Draws the stage window's pictures:
   content/ui_icon/txt_{charm,sing,dance,acting}.png: the four attribute tags (a pill
       with the attribute's glyph: heart, note, star, mask, and its name from the text table);
   content/ui_icon/char1001.png: the sample stage's character (the first lead's bust);
   content/ui_icon/item_luckybag.png: the lucky bag (a tied pouch);
   content/ui/stage_backdrop.png: the stage behind the team choice, the performance and the result (softly veiled);
Run from the repository root: python3 tools/art/make-stage-art.py"""
import math
from PIL import Image
from artkit import people, scenery
from artkit.draw import ICON, caption, cover, picture, save, shapes

def over(dst, src, a):
    return tuple(int(dst[i] * (1 - a) + src[i] * a) for i in range(3)) + (max(dst[3], int(255 * a)),)

K = 4  # the pills are drawn four times over and averaged down

def pill(color, glyph):
    """A 90 x 40 pill in `color` with the white glyph at its left end."""
    im = picture(90 * K, 40 * K)
    d = shapes(im)
    d.rounded_rectangle([K, K, 89 * K, 39 * K], radius=19 * K, fill=tuple(color) + (255,))
    glyph(d, 22 * K, 20 * K, K, tuple(color) + (255,))
    return im.convert("RGBa").reduce(K).convert("RGBA")

def attribute_names():
    """The four attributes' names, text rows 301 to 304."""
    names = {}
    for line in open("content/tables/C_ZyText.tsv", encoding="utf-8"):
        f = line.rstrip("\n").split("\t")
        if len(f) > 1 and f[0] in ("301", "302", "303", "304"): names[int(f[0]) - 300] = f[1]
    return [names[k] for k in (1, 2, 3, 4)]

def lettered(im, word):
    """The pill with the attribute's name written white after its glyph."""
    return caption(im, (62, 19), word, 20, bold=True)

W1 = (255, 255, 255, 255)
def heart(d, cx, cy, k, back):
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * 0.62 * k, cy + (y * 0.62 + 1) * k))
    d.polygon(pts, fill=W1)
def note(d, cx, cy, k, back):
    d.ellipse([cx - 8 * k, cy + 2 * k, cx + 1 * k, cy + 10 * k], fill=W1)
    d.rectangle([cx - 1 * k, cy - 11 * k, cx + 1.5 * k, cy + 6 * k], fill=W1)
    d.polygon([(cx + 1.5 * k, cy - 11 * k), (cx + 9 * k, cy - 7 * k), (cx + 9 * k, cy - 3 * k), (cx + 1.5 * k, cy - 6 * k)], fill=W1)
def star(d, cx, cy, k, back):
    pts = [(cx + math.cos(math.radians(-90 + 36 * i)) * (12 if i % 2 == 0 else 5) * k,
            cy + 1 * k + math.sin(math.radians(-90 + 36 * i)) * (12 if i % 2 == 0 else 5) * k) for i in range(10)]
    d.polygon(pts, fill=W1)
def mask(d, cx, cy, k, back):
    d.ellipse([cx - 11 * k, cy - 9 * k, cx + 11 * k, cy + 10 * k], fill=W1)
    for ex in (-4.5, 4.5):
        d.ellipse([cx + (ex - 2.6) * k, cy - 4 * k, cx + (ex + 2.6) * k, cy + 1 * k], fill=back)
    d.chord([cx - 5 * k, cy - 1 * k, cx + 5 * k, cy + 7 * k], 20, 160, fill=back)

NAMES = attribute_names()
save(ICON + "txt_charm.png", lettered(pill((236, 110, 150), heart), NAMES[0]))
save(ICON + "txt_sing.png", lettered(pill((110, 160, 236), note), NAMES[1]))
save(ICON + "txt_dance.png", lettered(pill((240, 180, 70), star), NAMES[2]))
save(ICON + "txt_acting.png", lettered(pill((150, 110, 220), mask), NAMES[3]))

# The sample stage's character: the first lead's bust (artkit.people) on a soft pink.
W, H = 270, 290
save(ICON + "char1001.png", people.bust(1, W, H, bg=people.backdrop(W, H, (252, 236, 244), (230, 206, 226), 1001, 0)))


def lucky_bag(S=96):
    """A shaded red pouch, its frilled neck tied with a gold cord, a gold 福 tag on its front."""
    im = picture(S * K, S * K); d = shapes(im)
    k = S * K / 96
    # the body, darker at its rim, with a soft light on its upper left
    for i in range(24):
        t = i / 23
        c = tuple(int(a + (b - a) * t) for a, b in zip((170, 40, 55), (240, 95, 105)))
        rx, ry = (38 - 14 * t) * k, (32 - 12 * t) * k
        cx, cy = (48 - 6 * t) * k, (62 - 6 * t) * k
        d.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], fill=c + (255,))
    d.ellipse([28 * k, 42 * k, 42 * k, 52 * k], fill=(255, 170, 170, 255))
    # the frilled neck and the cord
    d.polygon([(36 * k, 34 * k), (30 * k, 12 * k), (40 * k, 18 * k), (48 * k, 8 * k), (56 * k, 18 * k), (66 * k, 12 * k), (60 * k, 34 * k)], fill=(215, 65, 80, 255))
    d.polygon([(40 * k, 30 * k), (38 * k, 18 * k), (48 * k, 14 * k), (58 * k, 18 * k), (56 * k, 30 * k)], fill=(235, 90, 100, 255))
    d.rounded_rectangle([30 * k, 30 * k, 66 * k, 37 * k], 3 * k, fill=(245, 200, 80, 255), outline=(200, 140, 40, 255), width=int(k))
    d.ellipse([44 * k, 29 * k, 52 * k, 38 * k], fill=(250, 215, 100, 255), outline=(200, 140, 40, 255), width=int(k))
    d.line([(46 * k, 37 * k), (40 * k, 50 * k)], fill=(245, 200, 80, 255), width=int(2.5 * k))
    d.line([(50 * k, 37 * k), (56 * k, 50 * k)], fill=(245, 200, 80, 255), width=int(2.5 * k))
    # the gold tag with its character
    d.polygon([(48 * k, 50 * k), (63 * k, 65 * k), (48 * k, 80 * k), (33 * k, 65 * k)], fill=(250, 205, 80, 255), outline=(205, 145, 40, 255))
    caption(im, (48 * k, 65 * k), "福", int(17 * k), color=(190, 40, 50, 255), bold=True)
    return im.resize((S, S), Image.LANCZOS)
save(ICON + "item_luckybag.png", lucky_bag())


# The team choice, the performance and the result stand on the stage of the show: the lit stage under a pale veil, so the
# score, the performer and the dialogue read clearly over it.
end_bg = scenery.stage(720, 1280, seed=4, color=(214, 120, 170))
end_bg.alpha_composite(picture(720, 1280, (246, 236, 248, 185)))
save("content/ui/stage_backdrop.png", end_bg)
