#!/usr/bin/env python3
"""Draws the show screen's simple pictures into content/ui_icon/: the show coin icon_show, the
rank badges entertainment01 to 05, the stage pictures show_bg_1 to 3 and the difficulty tags
img_RankEasy, img_RankNormal and img_RankHard. Run from the repository root:
python3 tools/art/make-show-art.py"""
import math
from PIL import Image
from artkit.draw import ICON, NONE, caption, gradient, picture, save, shapes

# Rank badges: a medal on two ribbon tails, a gold rim round a disc of the rank's colour,
# lit from above, with as many stars as the rank, drawn large and scaled down smooth.
def star_points(cx, cy, r, turn=0.0):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + turn + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts

def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c[:3]) + (255,)

def badge(n, fill, size=128, k=4):
    W = size * k
    im = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    d = shapes(im)
    c, r = W / 2, W * 0.40
    cy = W * 0.44
    # ribbon tails behind the medal
    for side in (-1, 1):
        x0 = c + side * r * 0.25
        x1 = c + side * r * 0.85
        d.polygon([(x0, cy + r * 0.5), (x1, cy + r * 0.35), (x1 + side * r * 0.05, W * 0.98),
                   ((x0 + x1) / 2 + side * r * 0.05, W * 0.90), (x0, W * 0.97)], fill=shade(fill, 0.78))
    # rim, disc and its light
    d.ellipse([c - r, cy - r, c + r, cy + r], fill=(196, 140, 48, 255))
    d.ellipse([c - r * 0.93, cy - r * 0.93, c + r * 0.93, cy + r * 0.93], fill=(250, 210, 100, 255))
    d.ellipse([c - r * 0.80, cy - r * 0.80, c + r * 0.80, cy + r * 0.80], fill=shade(fill, 0.82))
    d.ellipse([c - r * 0.74, cy - r * 0.74, c + r * 0.74, cy + r * 0.74], fill=shade(fill, 1.0))
    glow = Image.new("RGBA", im.size, (0, 0, 0, 0))
    shapes(glow).ellipse([c - r * 0.6, cy - r * 0.7, c + r * 0.6, cy - r * 0.05], fill=(255, 255, 255, 70))
    im.alpha_composite(glow)
    d = shapes(im)
    # the stars: one large, a row of two or three, or two rows
    rows = {1: [1], 2: [2], 3: [3], 4: [2, 2], 5: [3, 2]}[n]
    sr = r * {1: 0.5, 2: 0.34, 3: 0.26, 4: 0.25, 5: 0.22}[n]
    spots = []
    for j, count in enumerate(rows):
        y = cy if len(rows) == 1 else cy + (j - 0.5) * sr * 2.0
        for i in range(count):
            spots.append((c + (i - (count - 1) / 2) * sr * 1.8, y, sr))
    for x, y, sr in spots:
        d.polygon(star_points(x, y + sr * 0.08, sr * 1.12), fill=(176, 120, 40, 255))
        d.polygon(star_points(x, y, sr), fill=(255, 246, 196, 255))
    return im.resize((size, size), Image.LANCZOS)

for n, fill in enumerate([(110, 160, 220), (90, 176, 128), (226, 120, 160), (170, 110, 216), (232, 150, 60)], 1):
    save(ICON + "entertainment0%d.png" % n, badge(n, fill))

# The show coin: a gold disc with a note.
def coin(x, y):
    d = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
    note = (math.hypot(x - 19, y - 31) < 5) or (22 <= x <= 24 and 13 <= y <= 31) or (22 <= x <= 30 and 13 <= y <= 16)
    if d > 22: return NONE
    if note: return (170, 110, 30, 255)
    return (250, 200, 70, 255) if d < 19 else (220, 160, 40, 255)
save(ICON + "icon_show.png", 48, 48, coin)

# Stage pictures at the size they are shown, drawn twice as large and scaled down: the
# studio of the first show, the outdoor variety show, the singing contest's stage.
SW, SH, K = 190, 200, 2
def curtains(d, W, H, top=(170, 40, 70)):
    for side in (0, 1):
        for i in range(3):
            x0 = (i * 9 if side == 0 else W - (i + 1) * 9) * K
            shade = 0.75 + 0.25 * ((i + side) % 2)
            d.rectangle([x0, 0, x0 + 9 * K, H * K], fill=tuple(int(v * shade) for v in top))
    d.rectangle([0, 0, W * K, 16 * K], fill=tuple(int(v * 0.85) for v in top))
    for i in range(0, W, 19):
        d.ellipse([i * K, 8 * K, (i + 19) * K, 24 * K], fill=tuple(int(v * 0.85) for v in top))

def studio():
    im = gradient(SW * K, SH * K, (70, 40, 80), (150, 90, 140))
    beam = Image.new("RGBA", im.size, (0, 0, 0, 0))
    shapes(beam).polygon([(80 * K, 16 * K), (110 * K, 16 * K), (150 * K, 150 * K), (40 * K, 150 * K)], fill=(255, 230, 240, 70))
    im = Image.alpha_composite(im, beam); d = shapes(im)
    d.rectangle([0, 150 * K, SW * K, SH * K], fill=(110, 70, 60))
    for y in range(156, SH, 10): d.line([(0, y * K), (SW * K, y * K)], fill=(90, 55, 50), width=K)
    # a host's desk and a camera on its tripod
    d.rounded_rectangle([40 * K, 118 * K, 100 * K, 152 * K], 4 * K, fill=(240, 170, 200))
    d.rectangle([40 * K, 118 * K, 100 * K, 124 * K], fill=(255, 220, 235))
    d.ellipse([62 * K, 130 * K, 78 * K, 146 * K], fill=(255, 240, 170))
    d.rectangle([124 * K, 96 * K, 150 * K, 114 * K], fill=(60, 60, 70)); d.ellipse([114 * K, 99 * K, 126 * K, 111 * K], fill=(90, 90, 110))
    d.ellipse([140 * K, 99 * K, 146 * K, 105 * K], fill=(230, 70, 80))
    for x in (126, 137, 148): d.line([(137 * K, 114 * K), (x * K, 152 * K)], fill=(60, 60, 70), width=2 * K)
    curtains(d, SW, SH)
    return im

def outdoor():
    im = gradient(SW * K, SH * K, (120, 180, 240), (200, 230, 250)); d = shapes(im)
    d.ellipse([130 * K, 24 * K, 160 * K, 54 * K], fill=(255, 235, 150))
    for cx, cy in ((50, 40), (100, 60)):
        for dx, r in ((-10, 9), (0, 12), (11, 9)): d.ellipse([(cx + dx - r) * K, (cy - r) * K, (cx + dx + r) * K, (cy + r) * K], fill=(255, 255, 255))
    d.ellipse([-40 * K, 110 * K, 120 * K, 210 * K], fill=(120, 190, 120)); d.ellipse([70 * K, 120 * K, 240 * K, 220 * K], fill=(100, 170, 110))
    d.rectangle([0, 160 * K, SW * K, SH * K], fill=(150, 200, 120))
    # a tree and a striped tent with its banner
    d.rectangle([34 * K, 112 * K, 40 * K, 150 * K], fill=(120, 80, 50)); d.ellipse([20 * K, 84 * K, 54 * K, 120 * K], fill=(70, 150, 80))
    d.polygon([(100 * K, 110 * K), (150 * K, 110 * K), (162 * K, 130 * K), (88 * K, 130 * K)], fill=(240, 110, 130))
    for i in range(4): d.polygon([((94 + 17 * i) * K, 130 * K), ((102 + 17 * i) * K, 130 * K), ((104 + 12 * i) * K, 110 * K), ((100 + 12 * i) * K, 110 * K)], fill=(255, 255, 255))
    d.rectangle([92 * K, 130 * K, 158 * K, 160 * K], fill=(255, 240, 220))
    d.rectangle([110 * K, 140 * K, 140 * K, 160 * K], fill=(200, 120, 90))
    return im

def contest():
    im = gradient(SW * K, SH * K, (30, 30, 60), (70, 60, 110))
    beams = Image.new("RGBA", im.size, (0, 0, 0, 0)); b = shapes(beams)
    for tx, c in ((40, (255, 220, 150, 90)), (150, (170, 210, 255, 90)), (95, (255, 255, 255, 110))):
        b.polygon([(tx * K, 18 * K), ((tx + 6) * K, 18 * K), ((95 + 40) * K, 160 * K), ((95 - 40) * K, 160 * K)], fill=c)
    im = Image.alpha_composite(im, beams); d = shapes(im)
    d.ellipse([40 * K, 148 * K, 150 * K, 172 * K], fill=(230, 200, 240))
    d.rectangle([0, 160 * K, SW * K, SH * K], fill=(90, 50, 90))
    d.ellipse([40 * K, 150 * K, 150 * K, 170 * K], fill=(240, 210, 245))
    # the microphone on its stand
    d.line([(95 * K, 92 * K), (95 * K, 158 * K)], fill=(60, 60, 70), width=3 * K)
    d.line([(80 * K, 160 * K), (110 * K, 160 * K)], fill=(60, 60, 70), width=3 * K)
    d.rounded_rectangle([88 * K, 70 * K, 102 * K, 96 * K], 7 * K, fill=(80, 80, 95))
    for y in (76, 82, 88): d.line([(90 * K, y * K), (100 * K, y * K)], fill=(150, 150, 170), width=K)
    for x, y in ((30, 60), (160, 50), (60, 110), (140, 120), (110, 40)):
        d.polygon([(x * K, (y - 5) * K), ((x + 1.5) * K, (y - 1.5) * K), ((x + 5) * K, y * K), ((x + 1.5) * K, (y + 1.5) * K), (x * K, (y + 5) * K), ((x - 1.5) * K, (y + 1.5) * K), ((x - 5) * K, y * K), ((x - 1.5) * K, (y - 1.5) * K)], fill=(255, 240, 180))
    curtains(d, SW, SH, (150, 30, 60))
    return im

for i, draw in enumerate([studio, outdoor, contest], 1):
    save(ICON + "show_bg_%d.png" % i, draw().resize((SW, SH), Image.LANCZOS))

# Difficulty tags: a coloured pill naming the difficulty, drawn twice as large as shown.
def tag(word, fill, W=120, H=80):
    im = picture(W, H); d = shapes(im)
    d.rounded_rectangle([2, 10, W - 3, H - 11], 22, fill=fill + (255,), outline=(255, 255, 255, 255), width=4)
    return caption(im, (W // 2, H // 2 - 2), word, 34, bold=True)
for name, word, fill in [("img_RankEasy", "簡單", (90, 180, 110)), ("img_RankNormal", "普通", (230, 160, 50)), ("img_RankHard", "困難", (220, 80, 100))]:
    save(ICON + name + ".png", tag(word, fill))
