#!/usr/bin/env python3
"""Draws the stage window's pictures:
   content/ui_icon/txt_{charm,sing,dance,acting}.png: the four attribute tags (a pill
       with the attribute's glyph: heart, note, star, mask, and its name from the text table);
   content/ui_icon/char1001.png: the sample stage's character (the first lead's bust);
   content/ui_icon/item_luckybag.png: the lucky bag (a tied pouch);
   content/ui/stage_backdrop.png: the stage behind the team choice, the performance and the result (softly veiled);
Run from the repository root: python3 tools/art/make-stage-art.py"""
import math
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


def bag(x, y):
    px, py = x + 0.5, y + 0.5
    c = (0, 0, 0, 0)
    body = math.hypot((px - 48) / 38, (py - 60) / 32) - 1
    if body < 0: c = over(c, (230, 80, 90), cover(body * 38))
    neck = max(abs(px - 48) - 14 + (py - 24) * 0.3, abs(py - 24) - 8)
    if neck < 0: c = over(c, (230, 80, 90), 1)
    tie = max(abs(px - 48) - 20, abs(py - 32) - 3)
    if tie < 0: c = over(c, (250, 210, 90), 1)
    mark = math.hypot(px - 48, py - 62) - 10
    if mark < 0: c = over(c, (250, 210, 90), cover(mark))
    return c
save(ICON + "item_luckybag.png", 96, 96, bag)


# The team choice, the performance and the result stand on the stage of the show: the lit stage under a pale veil, so the
# score, the performer and the dialogue read clearly over it.
end_bg = scenery.stage(720, 1280, seed=4, color=(214, 120, 170))
end_bg.alpha_composite(picture(720, 1280, (246, 236, 248, 185)))
save("content/ui/stage_backdrop.png", end_bg)
