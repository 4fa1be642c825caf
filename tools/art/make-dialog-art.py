#!/usr/bin/env python3
"""Draws the dialogue scene's sample pictures:
   content/ui_icon/bg0001_0.png, bg0002_0.png  backgrounds (a practice room, a rooftop at dusk)
   content/ui/r00N_{body,eyes,mouth}.png        the parts of portraits r001..r004
   content/ui/r004.json                         the fourth portrait's template, as r001's
Run from the repository root: python3 tools/art/make-dialog-art.py"""
import math
from artkit.draw import ICON, UI, cover, ellipse, save

def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))

def over(dst, src, a):
    return mix(dst, src, a)

def box(x, y, x0, y0, x1, y1, r=0):
    qx = max(x0 + r - x, x - (x1 - r), 0); qy = max(y0 + r - y, y - (y1 - r), 0)
    inside = min(max(x0 + r - x, x - (x1 - r), y0 + r - y, y - (y1 - r)), 0)
    return math.hypot(qx, qy) + inside - r

# --- backgrounds: 180x320, drawn at four times the canvas' quarter --------------
def room(x, y, W=180, H=320):
    c = mix((250, 236, 228), (236, 214, 222), y / H) + (255,)
    if y > 228:  # wooden floor with boards
        c = mix((205, 160, 130), (170, 122, 98), (y - 228) / 92) + (255,)
        if (x + (y // 18) * 23) % 46 == 0: c = mix(c, (140, 100, 80, 255), 0.5)
    # wall mirror and barre
    if 20 < x < 160 and 90 < y < 212: c = over(c, (214, 230, 240, 255), 0.85)
    if 20 < x < 160 and 90 < y < 212 and (x - y) % 37 < 3: c = over(c, (255, 255, 255, 255), 0.5)
    if 180 < y < 186: c = over(c, (160, 112, 90, 255), 0.9)
    # window with a soft sun
    a = cover(box(x, y, 118, 22, 168, 80, 4))
    if a: c = over(c, mix((190, 222, 250), (250, 235, 215), (y - 22) / 58) + (255,), a)
    sun = cover(ellipse(x, y, 150, 40, 12, 12))
    if sun: c = over(c, (255, 250, 226, 255), sun * 0.8)
    # ceiling lights
    for lx in (40, 90, 140):
        g = max(0.0, 1 - math.hypot(x - lx, (y - 6) * 1.6) / 26)
        c = over(c, (255, 252, 240, 255), g * 0.6)
    return c

def rooftop(x, y, W=180, H=320):
    t = y / H
    c = mix((255, 176, 150), (120, 110, 190), max(0, 0.55 - t) / 0.55) + (255,)
    if t > 0.55: c = mix((255, 196, 160), (255, 150, 140), (t - 0.55) * 3) + (255,)
    sun = cover(ellipse(x, y, 60, 178, 24, 24))
    if sun: c = over(c, (255, 236, 190, 255), sun)
    # city skyline
    for bx, bw, bh in ((0, 22, 60), (20, 16, 90), (38, 28, 50), (70, 20, 110), (92, 30, 70), (124, 18, 96),
                       (144, 36, 58)):
        if bx <= x < bx + bw and y > 200 - bh + 60:
            c = (92, 70, 120, 255)
            if (x - bx) % 6 in (2, 3) and (y % 10) in (3, 4, 5) and (x * 7 + y) % 5: c = (255, 214, 150, 255)
    if y > 262:  # the rooftop's floor and rail
        c = mix((150, 120, 140), (110, 86, 110), (y - 262) / 58) + (255,)
    if 246 < y < 250 or (250 <= y <= 262 and x % 20 < 2): c = (230, 210, 220, 255)
    return c

# --- portraits: 230x460, parts laid over each other by the template -------------
PAL = {1: dict(hair=(92, 64, 88), hair2=(130, 92, 120), coat=(238, 240, 248), coat2=(150, 160, 200), tie=(210, 90, 120),
               eye=(120, 80, 150)),
       2: dict(hair=(58, 62, 92), hair2=(86, 96, 140), coat=(60, 60, 80), coat2=(30, 30, 45), tie=(200, 200, 220),
               eye=(70, 100, 150)),
       3: dict(hair=(200, 150, 110), hair2=(232, 190, 150), coat=(250, 230, 236), coat2=(230, 150, 180),
               tie=(255, 255, 255), eye=(160, 110, 80)),
       4: dict(hair=(160, 95, 55), hair2=(200, 135, 85), coat=(245, 150, 90), coat2=(250, 240, 220),
               tie=(90, 150, 110), eye=(110, 80, 50))}
SKIN, SKIN2 = (253, 232, 220), (240, 200, 190)
W, H = 230, 460
CX, HY = 115, 120  # head centre

def portrait_body(p, x, y):
    c = (0, 0, 0, 0)
    # back hair
    a = cover(ellipse(x, y, CX, HY + 10, 70, 82))
    if a: c = over(c, p["hair"] + (255,), a)
    # shoulders and coat
    a = cover(box(x, y, CX - 100 - (y - 230) * 0.15, 230, CX + 100 + (y - 230) * 0.15, 470, 40))
    if a:
        col = p["coat"] if abs(x - CX) > 22 else p["coat2"]
        c = over(c, col + (255,), a)
    # collar and tie
    a = cover(box(x, y, CX - 14, 222, CX + 14, 330, 4))
    if a: c = over(c, p["tie"] + (255,), a)
    # neck
    a = cover(box(x, y, CX - 18, 180, CX + 18, 236, 8))
    if a: c = over(c, SKIN2 + (255,), a)
    # face
    a = cover(ellipse(x, y, CX, HY + 14, 56, 68))
    if a: c = over(c, mix(SKIN, SKIN2, max(0, (y - HY) / 120)) + (255,), a)
    # blush
    for bx in (CX - 32, CX + 32):
        g = max(0.0, 1 - math.hypot(x - bx, (y - HY - 36) * 1.6) / 14)
        if g and c[3]: c = over(c, (250, 170, 180, 255), g * 0.5)
    # fringe
    fr = min(ellipse(x, y, CX - 24, HY - 38, 44, 34), ellipse(x, y, CX + 26, HY - 40, 42, 30),
             ellipse(x, y, CX, HY - 56, 62, 28))
    a = cover(fr)
    if a: c = over(c, mix(p["hair2"], p["hair"], max(0, min(1, (y - 40) / 80))) + (255,), a)
    shine = cover(ellipse(x, y, CX - 20, HY - 62, 18, 5))
    if shine and a: c = over(c, (255, 255, 255, 255), shine * 0.35)
    return c

def portrait_eyes(p, x, y):
    c = (0, 0, 0, 0)
    for ex in (CX - 24, CX + 24):
        a = cover(ellipse(x, y, ex, HY + 16, 11, 14))
        if a: c = over(c, (255, 255, 255, 255), a)
        a = cover(ellipse(x, y, ex, HY + 18, 8, 11))
        if a: c = over(c, mix(p["eye"], (30, 20, 40), max(0, (HY + 8 - y) / -20)) + (255,), a)
        a = cover(ellipse(x, y, ex + 3, HY + 12, 3, 3))
        if a: c = over(c, (255, 255, 255, 255), a)
        a = cover(box(x, y, ex - 13, HY + 0, ex + 13, HY + 4, 2))
        if a: c = over(c, (60, 40, 60, 255), a)
    return c

def portrait_mouth(p, x, y):
    c = (0, 0, 0, 0)
    d = abs(ellipse(x, y, CX, HY + 44, 10, 5)) - 1.2
    if y > HY + 44: 
        a = cover(d)
        if a: c = over(c, (190, 90, 110, 255), a)
    return c

save(ICON + "bg0001_0.png", 180, 320, room)
save(ICON + "bg0002_0.png", 180, 320, rooftop)
for n, pal in PAL.items():
    for part, f in (("body", portrait_body), ("eyes", portrait_eyes), ("mouth", portrait_mouth)):
        save(UI + "r%03d_%s.png" % (n, part), W, H, lambda x, y: f(pal, x, y))
# The fourth portrait's template: the first one's, with its own parts.
with open(UI + "r001.json", encoding="utf-8") as f:
    tpl = f.read()
with open(UI + "r004.json", "w", encoding="utf-8") as f:
    f.write(tpl.replace("r001", "r004"))
