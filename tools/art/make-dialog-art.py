#!/usr/bin/env python3
"""Draws the dialogue scene's sample pictures:
   content/ui_icon/bg0001_0.png, bg0002_0.png  backgrounds (a practice room, a rooftop at dusk)
   content/ui/r00N_{body,eyes,mouth}.png        the parts of portraits r001..r004 (the leads, artkit.people)
   content/ui/r004.json                         the fourth portrait's template, as r001's
Run from the repository root: python3 tools/art/make-dialog-art.py"""
import math
from artkit import people
from artkit.draw import ICON, UI, cover, ellipse, save

def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))

def over(dst, src, a):
    return mix(dst, src, a)

def box(x, y, x0, y0, x1, y1, r=0):
    qx = max(x0 + r - x, x - (x1 - r), 0); qy = max(y0 + r - y, y - (y1 - r), 0)
    inside = min(max(x0 + r - x, x - (x1 - r), y0 + r - y, y - (y1 - r)), 0)
    return math.hypot(qx, qy) + inside - r

# --- backgrounds: laid out on a 180x320 sketch, drawn at K times it (the scene shows them at
# some 810x1440); distances are scaled back to pixels, so edges stay one pixel soft -----------
K = 3

def room(px, py, W=180, H=320):
    x, y = (px + 0.5) / K, (py + 0.5) / K
    c = mix((250, 236, 228), (236, 214, 222), y / H) + (255,)
    if y > 228:  # wooden floor with boards
        c = mix((205, 160, 130), (170, 122, 98), (y - 228) / 92) + (255,)
        if (x + (y // 18) * 23) % 46 < 1: c = mix(c, (140, 100, 80, 255), 0.5)
    # wall mirror and barre
    if 20 < x < 160 and 90 < y < 212: c = over(c, (214, 230, 240, 255), 0.85)
    if 20 < x < 160 and 90 < y < 212 and (x - y) % 37 < 3: c = over(c, (255, 255, 255, 255), 0.5)
    if 180 < y < 186: c = over(c, (160, 112, 90, 255), 0.9)
    # window with a soft sun
    a = cover(K * box(x, y, 118, 22, 168, 80, 4))
    if a: c = over(c, mix((190, 222, 250), (250, 235, 215), (y - 22) / 58) + (255,), a)
    sun = cover(K * ellipse(x, y, 150, 40, 12, 12))
    if sun: c = over(c, (255, 250, 226, 255), sun * 0.8)
    # ceiling lights
    for lx in (40, 90, 140):
        g = max(0.0, 1 - math.hypot(x - lx, (y - 6) * 1.6) / 26)
        c = over(c, (255, 252, 240, 255), g * 0.6)
    return c

def rooftop(px, py, W=180, H=320):
    x, y = (px + 0.5) / K, (py + 0.5) / K
    t = y / H
    c = mix((255, 176, 150), (120, 110, 190), max(0, 0.55 - t) / 0.55) + (255,)
    if t > 0.55: c = mix((255, 196, 160), (255, 150, 140), (t - 0.55) * 3) + (255,)
    sun = cover(K * ellipse(x, y, 60, 178, 24, 24))
    if sun: c = over(c, (255, 236, 190, 255), sun)
    # city skyline, its lit windows on the sketch's grid
    ix, iy = int(x), int(y)
    for bx, bw, bh in ((0, 22, 60), (20, 16, 90), (38, 28, 50), (70, 20, 110), (92, 30, 70), (124, 18, 96),
                       (144, 36, 58)):
        if bx <= x < bx + bw and y > 200 - bh + 60:
            c = (92, 70, 120, 255)
            if (ix - bx) % 6 in (2, 3) and (iy % 10) in (3, 4, 5) and (ix * 7 + iy) % 5: c = (255, 214, 150, 255)
    if y > 262:  # the rooftop's floor and rail
        c = mix((150, 120, 140), (110, 86, 110), (y - 262) / 58) + (255,)
    if 246 < y < 250 or (250 <= y <= 262 and x % 20 < 2): c = (230, 210, 220, 255)
    return c

# --- portraits: the dialogue portraits' three layers (artkit.people), laid over each other by the
# template at their own size: the leads 1 to 4
save(ICON + "bg0001_0.png", 180 * K, 320 * K, room)
save(ICON + "bg0002_0.png", 180 * K, 320 * K, rooftop)
for n in range(1, 5):
    for part in ("body", "eyes", "mouth"):
        save(UI + "r%03d_%s.png" % (n, part), people.portrait(n, 460, 920, part))
# The fourth portrait's template: the first one's, with its own parts.
with open(UI + "r001.json", encoding="utf-8") as f:
    tpl = f.read()
with open(UI + "r004.json", "w", encoding="utf-8") as f:
    f.write(tpl.replace("r001", "r004"))
