#!/usr/bin/env python3
"""Draws the dialogue scene's sample pictures:
   content/ui_icon/bg0001_0.png .. bg0005_0.png  backgrounds (a practice room, a rooftop at dusk, the
       practice room on a rainy day, a recording studio at night, the rooftop under a starry night)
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

def room(px, py, W=180, H=320, rain=False):
    x, y = (px + 0.5) / K, (py + 0.5) / K
    c = mix((250, 236, 228), (236, 214, 222), y / H) + (255,)
    if y > 228:  # wooden floor with boards
        c = mix((205, 160, 130), (170, 122, 98), (y - 228) / 92) + (255,)
        if (x + (y // 18) * 23) % 46 < 1: c = mix(c, (140, 100, 80, 255), 0.5)
    # wall mirror and barre
    if 20 < x < 160 and 90 < y < 212: c = over(c, (214, 230, 240, 255), 0.85)
    if 20 < x < 160 and 90 < y < 212 and (x - y) % 37 < 3: c = over(c, (255, 255, 255, 255), 0.5)
    if 180 < y < 186: c = over(c, (160, 112, 90, 255), 0.9)
    # window with a soft sun, or a grey sky with rain running down it
    a = cover(K * box(x, y, 118, 22, 168, 80, 4))
    if a and rain:
        sky = mix((150, 158, 178), (196, 200, 212), (y - 22) / 58) + (255,)
        if (x * 3 + y) % 11 < 0.7 and int(y / 7 + x * 1.3) % 3: sky = mix(sky, (236, 240, 250, 255), 0.7)
        c = over(c, sky, a)
    elif a: c = over(c, mix((190, 222, 250), (250, 235, 215), (y - 22) / 58) + (255,), a)
    sun = 0 if rain else cover(K * ellipse(x, y, 150, 40, 12, 12))
    if sun: c = over(c, (255, 250, 226, 255), sun * 0.8)
    # ceiling lights
    for lx in (40, 90, 140):
        g = max(0.0, 1 - math.hypot(x - lx, (y - 6) * 1.6) / 26)
        c = over(c, (255, 252, 240, 255), g * 0.6)
    return over(c, (196, 198, 214, 255), 0.18) if rain else c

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

# Stars of the night rooftop on the sketch: (x, y, size), scattered by a fixed rule so every run
# draws the same sky; the bright few get a four-point glint.
STARS = [((i * 73.7) % 180, (i * i * 11.3 + i * 29.0) % 170, 0.5 + (i * 7 % 5) * 0.18) for i in range(1, 64)]
GLINTS = [(20, 60), (160, 96), (14, 128), (90, 34), (168, 150), (44, 160)]

def rooftop_night(px, py, W=180, H=320):
    """The rooftop at night: a deep sky full of stars, a crescent moon, the city asleep below
    with a few windows still lit, the roof's floor and rail."""
    x, y = (px + 0.5) / K, (py + 0.5) / K
    t = y / H
    c = mix((22, 24, 62), (86, 64, 132), min(1.0, t / 0.62) ** 1.4) + (255,)
    # a band of faint light along the horizon
    c = over(c, (150, 110, 170, 255), max(0.0, 1 - abs(y - 200) / 26) * 0.35)
    if y < 196:
        for sx, sy, r in STARS:
            d = math.hypot(x - sx, y - sy)
            if d < r + 1: c = over(c, (255, 250, 226, 255), cover(K * (d - r * 0.6)) * 0.9)
        for gx, gy in GLINTS:
            dx, dy = abs(x - gx), abs(y - gy)
            g = max(0.0, 1 - math.hypot(dx, dy) / 9) ** 2 * 0.5 + (max(0.0, 1 - dx / 7) if dy < 0.35 else 0) \
                + (max(0.0, 1 - dy / 7) if dx < 0.35 else 0)
            core = cover(K * (math.hypot(dx, dy) - 1.3))
            c = over(c, (255, 252, 236, 255), min(1.0, max(g * 0.8, core)))
    # the crescent moon and its halo
    halo = max(0.0, 1 - math.hypot(x - 146, y - 58) / 40)
    c = over(c, (200, 190, 240, 255), halo * halo * 0.35)
    moon = cover(K * ellipse(x, y, 146, 58, 15, 15)) * (1 - cover(K * ellipse(x, y, 153, 53, 13, 13)))
    if moon: c = over(c, (255, 244, 204, 255), moon)
    # the skyline, as at dusk but dark, fewer windows lit
    ix, iy = int(x), int(y)
    for bx, bw, bh in ((0, 22, 60), (20, 16, 90), (38, 28, 50), (70, 20, 110), (92, 30, 70), (124, 18, 96),
                       (144, 36, 58)):
        if bx <= x < bx + bw and y > 200 - bh + 60:
            c = (40, 34, 70, 255)
            if (ix - bx) % 6 in (2, 3) and (iy % 10) in (3, 4, 5) and (ix * 7 + iy) % 5 == 0: c = (255, 206, 130, 255)
    if y > 262:  # the rooftop's floor and rail
        c = mix((78, 66, 104), (46, 40, 70), (y - 262) / 58) + (255,)
    if 246 < y < 250 or (250 <= y <= 262 and x % 20 < 2): c = (150, 140, 180, 255)
    return c

def studio(px, py, W=180, H=320):
    """A recording studio late at night: foam on the walls, the booth's glass with its microphone
    under a warm lamp, the mixing desk with its faders and two monitors."""
    x, y = (px + 0.5) / K, (py + 0.5) / K
    c = mix((44, 38, 66), (70, 56, 88), y / H) + (255,)
    # acoustic foam tiles above and beside the glass
    if y < 104 or x < 14 or x > 166:
        u, v = x % 16, y % 16
        if min(u, v, 16 - u, 16 - v) < 1.2: c = mix(c, (30, 26, 46, 255), 0.6)
        elif (int(x / 16) + int(y / 16)) % 2: c = mix(c, (84, 70, 104, 255), 0.35)
    # the booth's glass, its frame, a dim blue room behind it
    g = box(x, y, 20, 108, 160, 206, 3)
    if g < 2.5: c = mix(c, (120, 110, 140, 255), cover(K * (abs(g + 1.2) - 1.3)))
    a = cover(K * box(x, y, 22, 110, 158, 204, 2))
    if a:
        inner = mix((70, 90, 140), (48, 60, 100), (y - 110) / 94) + (255,)
        glow = max(0.0, 1 - math.hypot(x - 96, (y - 118) * 1.2) / 60)
        inner = over(inner, (255, 214, 160, 255), glow * 0.55)
        if (x - y * 0.6) % 53 < 5: inner = over(inner, (255, 255, 255, 255), 0.12)
        # the microphone, its pop filter and stand
        mic = cover(K * box(x, y, 91, 140, 101, 162, 5))
        if mic: inner = over(inner, (40, 40, 52, 255), mic)
        pop = cover(K * (abs(ellipse(x, y, 112, 152, 10, 12)) - 1.1))
        if pop: inner = over(inner, (30, 30, 40, 255), pop * 0.8)
        stand = cover(K * box(x, y, 95, 162, 97, 204))
        if stand: inner = over(inner, (36, 36, 46, 255), stand)
        c = over(c, inner, a)
    # the lamp over the booth
    lamp = max(0.0, 1 - math.hypot(x - 96, (y - 96) * 1.5) / 40)
    c = over(c, (255, 206, 150, 255), lamp * 0.45)
    # the mixing desk: its top edge, rows of knobs, faders
    if y > 222:
        c = mix((58, 54, 70), (34, 30, 42), (y - 222) / 98) + (255,)
        if y < 225: c = (110, 104, 126, 255)
        for row, col in ((238, (255, 170, 120, 255)), (252, (140, 220, 200, 255))):
            kx = 16 + (x - 16) // 12 * 12 + 6
            k = cover(K * ellipse(x, y, kx, row, 2.6, 2.6))
            if k and 16 < kx < 160: c = over(c, col, k * 0.9)
        if 14 < x < 158 and 268 < y < 300:
            fx = (x - 14) % 12
            if 5.5 < fx < 6.5: c = mix(c, (20, 18, 26, 255), 0.8)
            lv = 270 + ((int((x - 14) / 12) * 7) % 20)
            cap = cover(K * box(x, y, x - fx + 3, lv, x - fx + 9, lv + 4, 1))
            if cap: c = over(c, (220, 220, 232, 255), cap)
    # two monitors on the desk's ends
    for mx in (8, 150):
        m = cover(K * box(x, y, mx, 190, mx + 22, 222, 2))
        if m:
            sp = mix((28, 26, 34), (46, 42, 54), (y - 190) / 32) + (255,)
            cone = cover(K * (abs(ellipse(x, y, mx + 11, 210, 6, 6)) - 1.2))
            if cone: sp = over(sp, (90, 86, 104, 255), cone)
            c = over(c, sp, m)
    return c

# --- portraits: the dialogue portraits' three layers (artkit.people), laid over each other by the
# template at their own size: the leads 1 to 4
save(ICON + "bg0001_0.png", 180 * K, 320 * K, room)
save(ICON + "bg0002_0.png", 180 * K, 320 * K, rooftop)
save(ICON + "bg0003_0.png", 180 * K, 320 * K, lambda px, py: room(px, py, rain=True))
save(ICON + "bg0004_0.png", 180 * K, 320 * K, studio)
save(ICON + "bg0005_0.png", 180 * K, 320 * K, rooftop_night)
for n in range(1, 5):
    for part in ("body", "eyes", "mouth"):
        save(UI + "r%03d_%s.png" % (n, part), people.portrait(n, 460, 920, part))
# The fourth portrait's template: the first one's, with its own parts.
with open(UI + "r001.json", encoding="utf-8") as f:
    tpl = f.read()
with open(UI + "r004.json", "w", encoding="utf-8") as f:
    f.write(tpl.replace("r001", "r004"))
