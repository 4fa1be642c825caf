#!/usr/bin/env python3
"""Draws the wish screens' pictures:
   content/ui/resources/Dynamic/wish_*.png (backgrounds, buttons, glow, stars, tags, frames)
   content/ui_icon/: the wish banners, the pool cards' art (card_<id>_1, cells "_1", rate-up "_6"),
   card backgrounds, rarity frames and badges, attribute icons and the ticket and exchange icons.
Run from the repository root: python3 tools/art/make-wish-art.py"""
import math, random
from artkit.draw import DYN, ICON, box, cover, mix, over, save

def starshape(cx, cy, r, x, y, points=5):
    a = math.atan2(y - cy, x - cx) + math.pi / 2; d = math.hypot(x - cx, y - cy)
    k = (a * points / (2 * math.pi)) % 1.0
    edge = r * (0.45 + 0.55 * abs(1 - 2 * k) ** 1.5)
    return max(0.0, min(1.0, edge - d + 0.5))

ATTR = {1: ((255, 182, 206), (255, 120, 170)), 2: ((170, 210, 255), (100, 140, 240)),
        3: ((255, 214, 150), (255, 150, 90)), 4: ((210, 180, 255), (150, 110, 230))}
RARE = {0: (255, 205, 80), 1: (230, 120, 220), 2: (110, 170, 250), 3: (120, 200, 140), 4: (170, 170, 180)}
HAIR = {1: (95, 60, 110), 2: (40, 45, 70), 3: (215, 215, 235), 4: (160, 95, 55), 5: (60, 60, 60), 6: (70, 50, 40)}

# --- the pool's cards ---
CARDS = {1001: (3, 1, 1, (120, 150, 235), (200, 120, 220)), 1002: (4, 2, 2, (250, 250, 255), (120, 160, 230)),
         1003: (5, 3, 3, (40, 40, 80), (240, 200, 90)), 1004: (1, 4, 4, (240, 120, 80), (250, 240, 220)),
         1006: (4, 2, 1, (230, 90, 120), (255, 220, 230)), 1007: (5, 3, 2, (250, 250, 255), (160, 200, 255)),
         1008: (3, 4, 3, (90, 170, 120), (240, 240, 200))}

def person(u, v, hair, suit1, suit2, evolved=False):
    """A performer in the unit box (u across 0..1, v down 0..1): RGBA or None."""
    hx, hy = 0.5, 0.22
    dx, dy = (u - hx) / 0.15, (v - hy) / 0.095
    face = dx * dx + dy * dy < 1
    hair_top = math.hypot((u - hx) / 0.19, (v - hy + 0.02) / 0.12) < 1 and v < hy + 0.05
    hair_side = abs(u - hx) < 0.19 and hy - 0.02 < v < hy + 0.15 and abs(u - hx) > 0.13
    neck = abs(u - hx) < 0.045 and hy + 0.08 < v < hy + 0.14
    body = hy + 0.13 < v < 0.98 and abs(u - hx) < 0.13 + (v - hy - 0.13) * 0.32
    arm = hy + 0.16 < v < hy + 0.5 and 0.14 < abs(u - hx) - (v - hy - 0.16) * 0.2 < 0.2
    if face:
        c = (250, 226, 212)
        if math.hypot((u - 0.45) / 0.022, (v - 0.225) / 0.014) < 1 or math.hypot((u - 0.55) / 0.022, (v - 0.225) / 0.014) < 1:
            c = (70, 55, 90)
        if abs(v - 0.27) < 0.005 and abs(u - hx) < 0.035: c = (225, 95, 120)
        if math.hypot((u - 0.41) / 0.03, (v - 0.25) / 0.012) < 1 or math.hypot((u - 0.59) / 0.03, (v - 0.25) / 0.012) < 1:
            c = (250, 190, 190)
        return c + (255,)
    if hair_top or hair_side: return hair + (255,)
    if neck or arm: return (250, 226, 212, 255)
    if body:
        c = mix(suit1, suit2, (v - hy) / 0.8)
        if abs(v - 0.55) < 0.012: c = (255, 240, 160)
        if evolved and abs(u - hx) < 0.02 and v < 0.75: c = (255, 250, 210)
        if evolved and (int(u * 40) + int(v * 60)) % 7 == 0: c = mix(c, (255, 255, 255), 0.5)
        return c + (255,)
    return None

def card_art(cid, W, H, evolved=False, opaque=False):
    rare, char, attr, s1, s2 = CARDS[cid]
    light, deep = ATTR[attr]
    rnd = random.Random(cid * 7 + (1 if evolved else 0))
    sparks = [(rnd.random(), rnd.random() * 0.7, 0.01 + rnd.random() * 0.025) for _ in range(14)]
    def f(x, y):
        u, v = (x + 0.5) / W, (y + 0.5) / H
        base = (0, 0, 0, 0)
        if opaque:
            base = mix(light, deep, v) + (255,)
            for sx, sy, sr in sparks:
                a = starshape(sx * W, sy * H, sr * W, x, y)
                if a: base = over(base, (255, 255, 240, 200 * a))
        # the figure stands in the middle 70% of the width
        pu = (u - 0.15) / 0.7
        p = person(pu, v * 0.96 + 0.02, HAIR[char], s1, s2, evolved) if 0 <= pu <= 1 else None
        if p: base = over(base, p)
        return base
    return f

for cid in CARDS:
    if cid != 1001:
        save(ICON + "card_%d_1.png" % cid, 240, 360, card_art(cid, 240, 360))
    save(ICON + "card_%d_1_1.png" % cid, 96, 132, card_art(cid, 96, 132, opaque=True))
for cid in (1003, 1007):
    for lv, ev in ((1, False), (2, True)):
        rare, char, attr, s1, s2 = CARDS[cid]
        light, deep = ATTR[attr]
        def wide(x, y, cid=cid, ev=ev, light=light, deep=deep, char=char, s1=s1, s2=s2):
            W, H = 310, 160
            u, v = (x + 0.5) / W, (y + 0.5) / H
            c = mix(light, deep, u) + (255,)
            if ev: c = over(c, (255, 240, 180, 90 * (0.5 + 0.5 * math.sin(u * 20 + v * 8))))
            a = starshape(0.82 * W, 0.3 * H, 20, x, y)
            if a: c = over(c, (255, 255, 230, 230 * a))
            pu = (u - 0.32) / 0.36
            p = person(pu, v * 0.9 + 0.05, HAIR[char], s1, s2, ev) if 0 <= pu <= 1 else None
            return over(c, p) if p else c
        save(ICON + "card_%d_%d_6.png" % (cid, lv), 310, 160, wide)

# --- card backgrounds by attribute: large (reveal) and small (cells) ---
def bg(attr, W, H, rich):
    light, deep = ATTR[attr]
    def f(x, y):
        u, v = x / W, y / H
        c = mix(light, deep, v * 0.8 + 0.2 * math.sin(u * 3)) + (255,)
        ring = abs(math.hypot(u - 0.5, (v - 0.35) * H / W) - 0.38)
        if ring < 0.01: c = over(c, (255, 255, 255, 120))
        if rich:
            if (int(x / (W / 12)) + int(y / (W / 12))) % 2 == 0: c = over(c, (255, 255, 255, 22))
            a = max(0.0, 1 - math.hypot(u - 0.5, v - 0.3) * 2.2)
            c = over(c, (255, 250, 230, 150 * a))
        return c
    return f
for a in range(1, 5):
    save(ICON + "cardbg_large_0%dr.png" % a, 180, 270, bg(a, 180, 270, True))
    save(ICON + "cardbg_large_0%d.png" % a, 180, 270, bg(a, 180, 270, False))
    save(ICON + "cardbg_small_%d.png" % a, 48, 66, bg(a, 48, 66, False))
    save(ICON + "cardbg_smallr_%d.png" % a, 48, 66, bg(a, 48, 66, True))

# --- rarity frames (cells, shop cells) and badges ---
def frame(r, W, H, t):
    col = RARE[r]
    def f(x, y):
        d = box(x + 0.5, y + 0.5, W, H, t * 1.5)
        inner = box(x + 0.5, y + 0.5, W, H, t * 1.5) + t
        if d > 0 or inner < 0: return (0, 0, 0, 0)
        shine = 0.5 + 0.5 * math.sin((x + y) / 6.0)
        return mix(col, (255, 255, 255), 0.35 * shine) + (255,)
    return f
for r in range(5):
    save(ICON + "rarity_total_s_%d.png" % r, 59, 79, frame(r, 59, 79, 4))
    save(ICON + "rarity_shop_%d.png" % r, 158, 83, frame(r, 158, 83, 4))
def badge(r):
    col = RARE[r]
    n = {0: 3, 1: 2, 2: 1, 3: 1, 4: 1}[r]
    def f(x, y):
        d = math.hypot(x - 55, y - 55)
        if d > 52: return (0, 0, 0, 0)
        c = mix((255, 255, 255), col, d / 52) + (255,)
        if 44 < d <= 52: c = mix(col, (120, 80, 60), 0.25) + (255,)
        for i in range(n):
            cx = 55 + (i - (n - 1) / 2) * 30
            a = starshape(cx, 55, 17 if n > 1 else 26, x, y)
            if a: c = over(c, (255, 250, 235, 255 * a) if r else (255, 245, 200, 255 * a))
        return c
    return f
for r in range(5):
    save(ICON + "rarity_%d.png" % r, 110, 110, badge(r))

# --- attribute icons: charm heart, song note, dance star, acting mask ---
def attr_icon(i):
    col = ATTR[i + 1][1]
    def f(x, y):
        d = math.hypot(x - 16, y - 16)
        if d > 15.5: return (0, 0, 0, 0)
        c = col + (255,)
        u, v = (x - 16) / 9, (y - 15) / 9
        white = False
        if i == 0: white = (u * u + (v + 0.2 - math.sqrt(abs(u)) * 0.8) ** 2) < 0.9
        elif i == 1: white = math.hypot(u + 0.3, v - 0.6) < 0.45 or (0.05 < u < 0.25 and -0.9 < v < 0.6) or (0.05 < u < 0.8 and -0.9 < v < -0.6)
        elif i == 2: white = starshape(16, 16, 11, x, y) > 0.5
        else: white = math.hypot(u, v) < 0.95 and not (math.hypot(u + 0.4, v + 0.2) < 0.22 or math.hypot(u - 0.4, v + 0.2) < 0.22 or (abs(v - 0.4) < 0.12 and abs(u) < 0.4))
        return (255, 255, 255, 255) if white else c
    return f
for i in range(4):
    save(ICON + "attributes_bar_%d.png" % i, 32, 32, attr_icon(i))

# --- tickets and exchange coins ---
def ticket(col):
    def f(x, y):
        d = box(x + 0.5, y + 0.5 - 10, 64, 44, 8) if 10 <= y < 54 else 1
        if d > 0 or math.hypot(x - 0, y - 32) < 7 or math.hypot(x - 64, y - 32) < 7: return (0, 0, 0, 0)
        c = mix(col, (255, 255, 255), 0.3 * (1 - (y - 10) / 44)) + (255,)
        if abs(x - 44) < 1 and (y // 4) % 2 == 0: c = (255, 255, 255, 255)
        a = starshape(24, 32, 11, x, y)
        if a: c = over(c, (255, 250, 220, 255 * a))
        return c
    return f
save(ICON + "icon_cardpay.png", 64, 64, ticket((240, 110, 160)))
save(ICON + "icon_cardfree.png", 64, 64, ticket((110, 160, 240)))
def coin(big):
    def f(x, y):
        d = math.hypot(x - 32, y - 32)
        if d > 29.5: return (0, 0, 0, 0)
        c = mix((255, 236, 150), (220, 150, 40), d / 30) + (255,)
        if 23 < d: c = (200, 130, 30, 255)
        a = starshape(32, 33, 17 if big else 12, x, y)
        if a: c = over(c, (255, 255, 240, 255 * a))
        return c
    return f
save(ICON + "icon_cardexchange.png", 64, 64, coin(False))
save(ICON + "icon_cardexchangemax.png", 64, 64, coin(True))

# --- banners ---
def banner(kind):
    W, H = 340, 230
    rnd = random.Random(kind)
    stars = [(rnd.random() * W, rnd.random() * H * 0.7, 1 + rnd.random() * 3) for _ in range(40)]
    sky = [((40, 30, 90), (230, 120, 180)), ((30, 60, 120), (120, 210, 240)), ((90, 40, 80), (255, 190, 120))][kind]
    cards = [(1003, 1002), (1007, 1006), (1001, 1008)][kind]
    def f(x, y):
        u, v = x / W, y / H
        c = mix(sky[0], sky[1], v) + (255,)
        for sx, sy, sr in stars:
            a = max(0.0, 1 - math.hypot(x - sx, y - sy) / sr)
            if a: c = over(c, (255, 255, 240, 230 * a))
        a = starshape(0.78 * W, 0.25 * H, 34, x, y)
        if a: c = over(c, (255, 235, 150, 240 * a))
        glow = max(0.0, 1 - math.hypot(u - 0.78, v - 0.25) * 3)
        c = over(c, (255, 240, 200, 120 * glow))
        for i, cid in enumerate(cards):
            rare, char, attr, s1, s2 = CARDS[cid]
            ox = 0.05 + i * 0.27
            pu = (u - ox) / 0.3
            p = person(pu, (v - 0.1) / 0.95, HAIR[char], s1, s2) if 0 <= pu <= 1 and v > 0.1 else None
            if p: c = over(c, p)
        if 0.82 < v < 0.95: c = over(c, (255, 255, 255, 150))
        return c
    return f
for k in range(3):
    save(ICON + "wish_banner_0%d.png" % (k + 1), 340, 230, banner(k))

# --- the screens' own pictures ---
def wish_bg(x, y):
    u, v = x / 180, y / 320
    c = mix((255, 228, 240), (220, 210, 255), v) + (255,)
    for cx, cy, r in ((0.2, 0.15, 0.18), (0.85, 0.4, 0.22), (0.3, 0.8, 0.25)):
        a = max(0.0, 1 - math.hypot(u - cx, (v - cy) * 1.7) / r)
        c = over(c, (255, 255, 255, 90 * a))
    return c
save(DYN + "wish_bg.png", 180, 320, wish_bg)
rnd = random.Random(5)
SKY = [(rnd.random() * 180, rnd.random() * 320, 0.6 + rnd.random() * 1.6) for _ in range(90)]
def wish_sky(x, y):
    c = mix((20, 12, 50), (90, 40, 110), y / 320) + (255,)
    for sx, sy, sr in SKY:
        a = max(0.0, 1 - math.hypot(x - sx, y - sy) / sr)
        if a: c = over(c, (255, 250, 230, 255 * a))
    return c
save(DYN + "wish_sky.png", 180, 320, wish_sky)
def pill(c1, c2):
    def f(x, y):
        d = box(x + 0.5, y + 0.5, 140, 60, 26)
        if d > 0.5: return (0, 0, 0, 0)
        c = mix(c1, c2, y / 60) + (255 * cover(d),)
        if y < 22 and d < -4: c = over(c, (255, 255, 255, 70))
        if -3.5 < d < -1.5: c = over(c, (255, 255, 255, 160))
        return c
    return f
save(DYN + "wish_btn_one.png", 140, 60, pill((255, 150, 190), (235, 90, 150)))
save(DYN + "wish_btn_ten.png", 140, 60, pill((255, 210, 110), (240, 140, 50)))
save(DYN + "wish_tag.png", 56, 20, lambda x, y: (255, 255, 255, 255 * cover(box(x + 0.5, y + 0.5, 56, 20, 9))))
save(DYN + "wish_glow.png", 128, 128, lambda x, y: (255, 255, 255, 255 * max(0.0, 1 - math.hypot(x - 64, y - 64) / 64) ** 2))
save(DYN + "wish_ring.png", 128, 128, lambda x, y: (255, 245, 230, 255 * max(0.0, 1 - abs(math.hypot(x - 64, y - 64) - 50) / 8)))
save(DYN + "wish_star.png", 64, 64, lambda x, y: (255, 255, 255, 255 * max(starshape(32, 33, 30, x, y), 0.6 * max(0.0, 1 - math.hypot(x - 32, y - 32) / 32) ** 2)))
save(DYN + "wish_namebar.png", 64, 32, lambda x, y: (40, 20, 60, 40 + 170 * y / 32))
save(DYN + "wish_clip.png", 36, 36, lambda x, y: (255, 200, 90, 255) if (box(x + 0.5, y + 0.5, 26, 26, 5) < 0 or math.hypot(x - 30, y - 13) < 6) else (0, 0, 0, 0))
def gold_frame(W, H, t):
    def f(x, y):
        d = box(x + 0.5, y + 0.5, W, H, 6)
        if d > 0 or d < -t: return (0, 0, 0, 0)
        return mix((255, 240, 180), (215, 160, 60), abs(d + t / 2) / (t / 2)) + (255,)
    return f
save(DYN + "wish_card_frame.png", 90, 138, gold_frame(90, 138, 5))
save(DYN + "wish_banner_frame.png", 170, 115, gold_frame(170, 115, 4))
save(DYN + "wish_arrow.png", 30, 15, lambda x, y: (200, 110, 160, 255) if abs(x - 15) < y else (0, 0, 0, 0))
