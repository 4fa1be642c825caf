#!/usr/bin/env python3
"""Draws the wish screens' pictures:
   content/ui/resources/Dynamic/wish_*.png (backgrounds, buttons, glow, stars, tags, frames)
   content/ui_icon/: the wish banners, every picture of the pool's cards (artkit.cardart),
   card backgrounds (the top-up milestones' gold-edged ones too), rarity frames and badges, attribute icons and the ticket and exchange icons.
Run from the repository root: python3 tools/art/make-wish-art.py"""
import math, random
from artkit import cardart
from artkit.icons import attribute, fragment, rarity_tag
from PIL import Image
from artkit.draw import DYN, ICON, box, caption, cover, image, mix, over, save, shapes, sliced

def starshape(cx, cy, r, x, y, points=5):
    a = math.atan2(y - cy, x - cx) + math.pi / 2; d = math.hypot(x - cx, y - cy)
    k = (a * points / (2 * math.pi)) % 1.0
    edge = r * (0.45 + 0.55 * abs(1 - 2 * k) ** 1.5)
    return max(0.0, min(1.0, edge - d + 0.5))

ATTR = {1: ((255, 182, 206), (255, 120, 170)), 2: ((170, 210, 255), (100, 140, 240)),
        3: ((255, 214, 150), (255, 150, 90)), 4: ((210, 180, 255), (150, 110, 230))}
RARE = {0: (255, 205, 80), 1: (230, 120, 220), 2: (110, 170, 250), 3: (120, 200, 140), 4: (170, 170, 180)}
# --- the pool's cards: every picture of each (artkit.cardart), card 1001 among them (it stands in the
# home screen's room) ---
POOL = (1001, 1002, 1003, 1004, 1006, 1007, 1008)
CARD_TABLE = cardart.table()
for cid in POOL:
    cardart.write(cid, CARD_TABLE[cid])

# --- card backgrounds by attribute: large (reveal) and small (cells), drawn as the cards' own ---
bg = cardart.ground
# The top-up milestones' card backgrounds, one family for every rarity: the rich one in a gold edge.
def gold_edged(attr, W, H):
    inner = bg(attr, W, H, True)
    def f(x, y):
        e = box(x + 0.5, y + 0.5, W, H, 9)
        if e > 0: return (0, 0, 0, 0)
        c = inner(x, y)
        if e > -5:
            shine = 0.5 + 0.5 * math.sin((x - y) / 9.0)
            c = mix((214, 168, 70), (255, 236, 170), shine) + (255,)
        return c
    return f
# Drawn at about the size the cards show them (a reveal's 430x650, a cell's 170x230).
for a in range(1, 5):
    save(ICON + "cardbg_large_0%dr_1.png" % a, 180, 270, gold_edged(a, 180, 270))
    save(ICON + "cardbg_large_0%dr.png" % a, 360, 540, bg(a, 360, 540, True))
    save(ICON + "cardbg_large_0%d.png" % a, 360, 540, bg(a, 360, 540, False))
    save(ICON + "cardbg_small_%d.png" % a, 168, 231, bg(a, 168, 231, False))
    save(ICON + "cardbg_smallr_%d.png" % a, 168, 231, bg(a, 168, 231, True))

# --- rarity frames (cells, shop cells) and badges ---
def frame(r, W, H, t, k=1.0):
    col = RARE[r]
    def f(x, y):
        d = box(x + 0.5, y + 0.5, W, H, t * 1.5)
        inner = box(x + 0.5, y + 0.5, W, H, t * 1.5) + t
        if d > 0 or inner < 0: return (0, 0, 0, 0)
        shine = 0.5 + 0.5 * math.sin((x + y) / (6.0 * k))
        return mix(col, (255, 255, 255), 0.35 * shine) + (255,)
    return f
# The card cells' frame carries the rarity's tag on its left edge, below the middle: clear of the attribute mark
# and level across the top, what the figure holds, and the star row or team ribbon along the bottom.
TAG = {0: "ssr", 1: "sr", 2: "r", 3: "nh", 4: "n"}
def tagged(r, W, H, t, k, x, y, w, h):
    im = image(W, H, frame(r, W, H, t, k))
    im.alpha_composite(rarity_tag(TAG[r], w, h), (x, y))
    return im
for r in range(5):
    # At 2.5 times the first drawing: the cells show them at some 150x200.
    save(ICON + "rarity_total_s_%d.png" % r, tagged(r, 148, 198, 10, 2.5, 2, 128, 46, 23))
    save(ICON + "rarity_shop_%d.png" % r, 395, 208, frame(r, 395, 208, 10, 2.5))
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

# --- attribute icons: charm heart, song note, dance star, acting face (artkit.icons) ---
for i in range(4):
    save(ICON + "attributes_bar_%d.png" % i, attribute(i + 1))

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
    """The exchange coin: gold with a star; the ticket worth a hundred of them violet, with a card on it."""
    light, deep, rim = ((235, 215, 255), (150, 100, 225), (110, 65, 185)) if big else ((255, 236, 150), (220, 150, 40), (200, 130, 30))
    def f(x, y):
        d = math.hypot(x - 32, y - 32)
        if d > 29.5: return (0, 0, 0, 0)
        c = mix(light, deep, d / 30) + (255,)
        if 23 < d: c = rim + (255,)
        if big:
            k = box(x + 0.5 - 19, y + 0.5 - 15, 26, 34, 4)
            if k <= 0: c = (255, 250, 255, 255)
            elif k < 1.5: c = rim + (255,)
        a = starshape(32, 33, 9 if big else 12, x, y)
        if a: c = over(c, ((250, 200, 80) if big else (255, 255, 240)) + (255 * a,))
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
        if v > 0.8:  # the stage they stand on: a lit edge, then the boards darkening towards us
            floor = mix(mix(sky[1], (255, 255, 255), 0.25), mix(sky[0], sky[1], 0.45), (v - 0.8) / 0.2)
            c = over(c, floor + (255 * min(1.0, (v - 0.8) * H / 1.5),))
            if v < 0.815: c = over(c, (255, 245, 230, 200))
            spot = max(0.0, 1 - math.hypot((u - 0.5) * 1.2, (v - 0.92) * 4))
            c = over(c, (255, 250, 235, 150 * spot))
        return c
    # The sky is drawn at half size and scaled up (it is soft anyway); the figures and the pool's
    # name are drawn at the size the wish page shows the banner.
    sky_im = image(W, H, f).resize((2 * W, 2 * H), Image.LANCZOS)
    im = cardart.group([(CARD_TABLE[cid][1], cardart.LOOKS[cid][0]) for cid in cards], 2 * W, 2 * H, sky_im,
                       y=0.12, spread=0.3)
    name = BANNER_NAMES[kind]
    # top left, clear of the figures' heads
    shapes(im).rounded_rectangle([18, 18, 54 + 34 * len(name), 72], 16, fill=(40, 24, 60, 170))
    caption(im, (36 + 17 * len(name), 45), name, 32, (255, 246, 220, 255), bold=True)
    return im
BANNER_NAMES = ["星空卡池", "星空卡池", "初雪卡池"]  # the pools' names (the goods of 46_itemmall.lua)
for k in range(3):
    save(ICON + "wish_banner_0%d.png" % (k + 1), banner(k))

# --- the screens' own pictures ---
def wish_bg(x, y):
    u, v = x / 360, y / 640
    c = mix((255, 228, 240), (220, 210, 255), v) + (255,)
    for cx, cy, r in ((0.2, 0.15, 0.18), (0.85, 0.4, 0.22), (0.3, 0.8, 0.25)):
        a = max(0.0, 1 - math.hypot(u - cx, (v - cy) * 1.7) / r)
        c = over(c, (255, 255, 255, 90 * a))
    return c
save(DYN + "wish_bg.png", 360, 640, wish_bg)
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
save(DYN + "wish_tag.png", 112, 40, lambda x, y: (255, 255, 255, 255 * cover(box(x + 0.5, y + 0.5, 112, 40, 18))))
save(DYN + "wish_glow.png", 256, 256, lambda x, y: (255, 255, 255, 255 * max(0.0, 1 - math.hypot(x - 128, y - 128) / 128) ** 2))
save(DYN + "wish_ring.png", 128, 128, lambda x, y: (255, 245, 230, 255 * max(0.0, 1 - abs(math.hypot(x - 64, y - 64) - 50) / 8)))
save(DYN + "wish_star.png", 64, 64, lambda x, y: (255, 255, 255, 255 * max(starshape(32, 33, 30, x, y), 0.6 * max(0.0, 1 - math.hypot(x - 32, y - 32) / 32) ** 2)))
save(DYN + "wish_namebar.png", 64, 32, lambda x, y: (40, 20, 60, 40 + 170 * y / 32))
save(DYN + "wish_clip.png", fragment(36))  # a fragment's mark, wherever a fragment is shown
def gold_frame(W, H, t, r=6):
    def f(x, y):
        d = box(x + 0.5, y + 0.5, W, H, r)
        if d > 0 or d < -t: return (0, 0, 0, 0)
        return mix((255, 240, 180), (215, 160, 60), abs(d + t / 2) / (t / 2)) + (255,)
    return f
save(DYN + "wish_card_frame.png", 90, 138, gold_frame(90, 138, 5))
# square outside: the banner's picture behind it is square and must not show at the corners
save(DYN + "wish_banner_frame.png", 170, 115, gold_frame(170, 115, 4, 0.5))
# the chosen goods cell's outline: the cells' own rounded corners (panel_round's), sliced the same
save(DYN + "wish_select_frame.png", 48, 48, gold_frame(48, 48, 5, 16))
sliced(DYN + "wish_select_frame.sheet.json", "wish_select_frame", 48, 48, 18)
save(DYN + "wish_arrow.png", 30, 15, lambda x, y: (200, 110, 160, 255) if abs(x - 15) < y else (0, 0, 0, 0))
