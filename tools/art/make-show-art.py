#!/usr/bin/env python3
"""Draws the show screen's simple pictures into content/ui_icon/: the show coin icon_show, the
rank badges entertainment01 to 05, the stage pictures show_bg_1 to 3 and the difficulty tags
img_RankEasy, img_RankNormal and img_RankHard. Run from the repository root:
python3 tools/art/make-show-art.py"""
import math
from artkit.draw import ICON, NONE, save

def star(x, y, cx, cy, r):
    a = math.atan2(y - cy, x - cx); d = math.hypot(x - cx, y - cy)
    k = (math.cos(5 * (a + math.pi / 2)) + 1) / 2
    return d < r * (0.45 + 0.55 * k)

def badge(n, fill):
    def f(x, y):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
        if d > 30: return NONE
        if any(star(x, y, 32 + (i - (n - 1) / 2) * 11, 34, 8 if n > 3 else 11) for i in range(n)): return (255, 240, 170, 255)
        return ((255, 255, 255) if d > 27 else fill) + (255,)
    return f
for n, fill in enumerate([(150, 190, 230), (140, 200, 160), (235, 160, 190), (200, 150, 230), (240, 190, 90)], 1):
    save(ICON + "entertainment0%d.png" % n, 64, 64, badge(n, fill))

# The show coin: a gold disc with a note.
def coin(x, y):
    d = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
    note = (math.hypot(x - 19, y - 31) < 5) or (22 <= x <= 24 and 13 <= y <= 31) or (22 <= x <= 30 and 13 <= y <= 16)
    if d > 22: return NONE
    if note: return (170, 110, 30, 255)
    return (250, 200, 70, 255) if d < 19 else (220, 160, 40, 255)
save(ICON + "icon_show.png", 48, 48, coin)

# Stage pictures: a curtain-framed stage with a spotlight, one tint each.
def stage(tint, W=95, H=100):
    def f(x, y):
        light = max(0.0, 1 - math.hypot((x - W / 2) / 30, (y - 70) / 22))
        if x < 12 or x > W - 13 or y < 10: return (170, 40, 70, 255)  # the curtain
        if y > 78: return (120, 80, 60, 255)
        return tuple(min(255, int(v * (0.45 + 0.3 * y / H) + 160 * light)) for v in tint) + (255,)
    return f
for i, tint in enumerate([(250, 170, 200), (170, 190, 250), (200, 240, 190)], 1):
    save(ICON + "show_bg_%d.png" % i, 95, 100, stage(tint))

# Difficulty tags: one, two or three bars.
BARS = {"img_RankEasy": ((26, 34),), "img_RankNormal": ((18, 24), (36, 42)), "img_RankHard": ((14, 20), (27, 33), (40, 46))}
def tag(name, fill, W=60, H=40):
    def f(x, y):
        cx = min(max(x + 0.5, 10), W - 10); cy = min(max(y + 0.5, 10), H - 10)
        if math.hypot(x + 0.5 - cx, y + 0.5 - cy) > 10: return NONE
        if 10 <= y <= 30 and any(a <= x <= b for a, b in BARS[name]): return (255, 255, 255, 255)
        return fill + (255,)
    return f
for name, fill in [("img_RankEasy", (120, 200, 140)), ("img_RankNormal", (240, 180, 80)), ("img_RankHard", (230, 90, 110))]:
    save(ICON + name + ".png", 60, 40, tag(name, fill))
