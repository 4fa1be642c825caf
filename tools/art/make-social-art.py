#!/usr/bin/env python3
"""Draws the training, fans and gift pictures:
   content/ui_icon/card_<id>_1_5.png          the training cards' art (the cell art of make-wish-art.py)
   content/ui_icon/rarity_friend_{0..4}.png the friend-kind rarity frames (SSR .. N)
   content/ui_icon/{charm,sing,dance,acting}.png the small attribute icons
   content/ui_icon/attributes_bar_friend_{0..3}.png, cardbg_friend_{0..3}.png, cardbg_friendr_{0,1,3}.png
   content/ui_icon/expert_bg_{1,2,3,5}.png      the fans' work's pictures (their heads: make-people-art.py)
   content/ui_icon/avatar_char{1..4}_{0,1,2}.png                the main actors' state heads (artkit.people)
   content/ui_icon/item_way{1,2,3}.png, item_gift_{1,2}.png      the way items and favor gifts
Run from the repository root after make-wish-art.py: python3 tools/art/make-social-art.py"""
import math, os, shutil
from artkit import people
from artkit.icons import attribute
from artkit.draw import ICON, mix, picture, save, shapes

ATTR = {1: ((255, 182, 206), (255, 120, 170)), 2: ((170, 210, 255), (100, 140, 240)),
        3: ((255, 214, 150), (255, 150, 90)), 4: ((210, 180, 255), (150, 110, 230))}
RARE = {0: (255, 205, 80), 1: (230, 120, 220), 2: (110, 170, 250), 3: (120, 200, 140), 4: (170, 170, 180)}

for cid in range(1001, 1009):
    src = ICON + "card_%d_1_1.png" % cid
    if os.path.exists(src): shutil.copyfile(src, ICON + "card_%d_1_5.png" % cid)

def frame(col, w, h, t):
    def f(x, y):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if edge >= t: return (0, 0, 0, 0)
        return mix(col, (255, 255, 255), 0.35 * (1 - edge / t)) + (255,)
    return f
for k, col in RARE.items():
    save(ICON + "rarity_friend_%d.png" % k, 120, 160, frame(col, 120, 160, 6))

# One picture per attribute, whichever list shows it (artkit.icons).
for a in ATTR:  # attribute n is picture n - 1
    save(ICON + "attributes_bar_friend_%d.png" % (a - 1), attribute(a))
for a, name in ((1, "charm"), (2, "sing"), (3, "dance"), (4, "acting")):  # the small attribute icons
    save(ICON + name + ".png", attribute(a))

def card_bg(attr, rich):
    light, deep = ATTR[attr]
    def f(x, y):
        c = mix(light, deep, y / 160)
        if rich and (x + y) % 24 < 3: c = mix(c, (255, 255, 255), 0.4)
        return c + (255,)
    return f
for a in ATTR:  # cardbg_friendr_2 is the home screen's (make-home-art.py)
    save(ICON + "cardbg_friend_%d.png" % (a - 1), 120, 160, card_bg(a, False))
    if a != 3: save(ICON + "cardbg_friendr_%d.png" % (a - 1), 120, 160, card_bg(a, True))

def fan_backdrop(k, light, deep):
    """The fan window's picture of fan k's work, 320 x 160 over the fan's colours: the vocal teacher's
    piano and notes, the dance teacher's studio mirror and barre, the stylist's rack of clothes, the
    photographer's camera and flash."""
    from PIL import Image
    from artkit.draw import gradient, shapes
    K = 2
    im = gradient(320 * K, 160 * K, light + (255,), deep + (255,), horizontal=True)
    d = shapes(im)
    def q(*v): return [x * K for x in v]
    W, INKC, SOFTW = (255, 255, 255, 255), (80, 60, 90, 255), (255, 255, 255, 150)
    for i in range(9):  # soft lights
        x, y, r = 20 + i * 37, 20 + (i * 53) % 60, 6 + i % 3 * 3
        d.ellipse(q(x - r, y - r, x + r, y + r), fill=SOFTW)
    if k == 1:
        d.rounded_rectangle(q(60, 80, 260, 150), radius=6 * K, fill=INKC)
        d.rectangle(q(70, 100, 250, 140), fill=W)
        for i in range(12):
            d.line(q(70 + i * 15, 100, 70 + i * 15, 140), fill=INKC, width=K)
            if i % 7 not in (2, 6): d.rectangle(q(80 + i * 15, 100, 88 + i * 15, 122), fill=INKC)
        for x, y in ((110, 40), (150, 28), (190, 44), (230, 30)):
            d.ellipse(q(x - 7, y + 10, x + 5, y + 20), fill=W)
            d.line(q(x + 4, y + 15, x + 4, y - 8), fill=W, width=2 * K)
    elif k == 2:
        d.rectangle(q(40, 20, 280, 120), fill=(230, 240, 250, 255), outline=W, width=3 * K)
        d.line(q(40, 70, 280, 70), fill=(190, 205, 220, 255), width=K)
        d.line(q(30, 100, 290, 100), fill=(200, 150, 100, 255), width=5 * K)
        d.rectangle(q(0, 128, 320, 160), fill=(200, 160, 120, 255))
        for x in range(0, 320, 40): d.line(q(x, 128, x + 20, 160), fill=(180, 140, 100, 255), width=K)
    elif k == 3:
        d.line(q(60, 30, 260, 30), fill=INKC, width=4 * K)
        for x, c in ((90, (240, 130, 170)), (135, (130, 170, 240)), (180, (250, 210, 110)), (225, (150, 210, 160))):
            d.line(q(x, 30, x, 42), fill=INKC, width=2 * K)
            d.polygon(q(x - 22, 52, x - 10, 42, x + 10, 42, x + 22, 52, x + 18, 130, x - 18, 130), fill=c + (255,))
    else:
        d.rounded_rectangle(q(100, 50, 220, 130), radius=10 * K, fill=INKC)
        d.rectangle(q(125, 40, 165, 52), fill=INKC)
        d.ellipse(q(132, 62, 188, 118), fill=(200, 210, 230, 255))
        d.ellipse(q(142, 72, 178, 108), fill=(90, 110, 160, 255))
        d.ellipse(q(150, 80, 162, 92), fill=W)
        d.rectangle(q(196, 58, 212, 68), fill=(250, 240, 180, 255))
        for a in range(8):
            t = a * math.pi / 4
            d.line(q(240 + math.cos(t) * 10, 40 + math.sin(t) * 10, 240 + math.cos(t) * 22, 40 + math.sin(t) * 22), fill=W, width=2 * K)
    save(ICON + "expert_bg_%d.png" % k, im.resize((320, 160), Image.LANCZOS))


# The fans' work behind their heads (the heads are make-people-art.py's).
for n, k in enumerate((1, 2, 3, 5)):
    light, deep = ATTR[n + 1]
    fan_backdrop(k, light, deep)
# The leads' state heads (artkit.people), each on the lead's own colour as his character
# icon is: one person, one avatar on every list.
for k in range(1, 5):
    for st in (0, 1, 2):
        save(ICON + "avatar_char%d_%d.png" % (k, st), people.avatar(k, 96))

# The way tokens and the favor gifts: drawn four times larger, then scaled to 80 pixels (the way
# tokens to 128: the mall shows one as a goods picture).
def smooth(paint, S=80, K=4, out=None):
    from PIL import Image
    im = picture(S * K, S * K)
    paint(shapes(im), lambda *v: [x * K for x in v], K)
    return im.resize((out or S, out or S), Image.LANCZOS)

INK2 = (90, 70, 90, 255)
def candy(d, k, K):      # 甜蜜: a wrapped sweet, its twisted ends and stripes
    body, deep = (130, 180, 245, 255), (80, 130, 220, 255)
    d.polygon(k(8, 26, 24, 40, 8, 54), fill=deep, outline=INK2, width=K)
    d.polygon(k(72, 26, 56, 40, 72, 54), fill=deep, outline=INK2, width=K)
    d.ellipse(k(20, 22, 60, 58), fill=body, outline=INK2, width=2 * K)
    for x in (30, 40, 50): d.line(k(x - 4, 25, x + 4, 55), fill=(255, 255, 255, 200), width=3 * K)
    d.ellipse(k(27, 28, 35, 34), fill=(255, 255, 255, 230))
def locket(d, k, K):     # 幸福: a heart locket on its chain
    d.arc(k(22, 4, 58, 40), 180, 360, fill=(200, 170, 90, 255), width=3 * K)
    d.ellipse(k(36, 18, 44, 26), outline=(200, 170, 90, 255), width=2 * K)
    pink, deep = (245, 140, 180, 255), (215, 80, 130, 255)
    d.ellipse(k(14, 26, 42, 54), fill=deep); d.ellipse(k(38, 26, 66, 54), fill=deep)
    d.polygon(k(16, 46, 64, 46, 40, 74), fill=deep)
    d.ellipse(k(18, 29, 40, 51), fill=pink); d.ellipse(k(40, 29, 62, 51), fill=pink)
    d.polygon(k(20, 45, 60, 45, 40, 68), fill=pink)
    d.ellipse(k(24, 33, 32, 40), fill=(255, 255, 255, 220))
def rings(d, k, K):      # 羈絆: two linked gold rings tied with a ribbon
    gold, deep = (250, 205, 90, 255), (200, 150, 40, 255)
    d.ellipse(k(8, 22, 48, 62), outline=deep, width=8 * K); d.ellipse(k(10, 24, 46, 60), outline=gold, width=5 * K)
    d.ellipse(k(32, 22, 72, 62), outline=deep, width=8 * K); d.ellipse(k(34, 24, 70, 60), outline=gold, width=5 * K)
    d.arc(k(8, 22, 48, 62), 300, 350, fill=gold, width=5 * K)
    red = (225, 80, 110, 255)
    d.polygon(k(40, 14, 28, 6, 28, 22), fill=red); d.polygon(k(40, 14, 52, 6, 52, 22), fill=red)
    d.ellipse(k(36, 10, 44, 18), fill=(190, 50, 80, 255))
save(ICON + "item_way1.png", smooth(candy, out=128))
save(ICON + "item_way2.png", smooth(locket, out=128))
save(ICON + "item_way3.png", smooth(rings, out=128))

def cookies(d, k, K):    # 手工餅乾: three chocolate-chip cookies in a little ribboned bag
    d.polygon(k(14, 30, 66, 30, 70, 74, 10, 74), fill=(255, 245, 235, 255), outline=INK2, width=K)
    for cx, cy in ((28, 44), (52, 46), (40, 60)):
        d.ellipse(k(cx - 14, cy - 12, cx + 14, cy + 12), fill=(215, 160, 95, 255), outline=(160, 105, 55, 255), width=K)
        for dx, dy in ((-5, -3), (4, -5), (2, 4), (-6, 5)):
            d.ellipse(k(cx + dx - 2, cy + dy - 2, cx + dx + 2, cy + dy + 2), fill=(110, 65, 40, 255))
    d.rectangle(k(18, 24, 62, 32), fill=(240, 110, 140, 255))
    d.polygon(k(40, 26, 26, 14, 28, 30), fill=(240, 110, 140, 255)); d.polygon(k(40, 26, 54, 14, 52, 30), fill=(240, 110, 140, 255))
def music_box(d, k, K):  # 星空音樂盒: a night-blue box with its lid open, stars and a note rising
    navy, deep = (70, 90, 170, 255), (45, 55, 120, 255)
    d.polygon(k(12, 26, 68, 26, 60, 8, 20, 8), fill=deep, outline=INK2, width=K)
    d.rectangle(k(12, 40, 68, 72), fill=navy, outline=INK2, width=K)
    d.rectangle(k(12, 34, 68, 42), fill=(235, 200, 110, 255), outline=INK2, width=K)
    for x, y in ((22, 52), (40, 62), (56, 50), (30, 16), (50, 14)):
        d.polygon(k(x, y - 4, x + 1.3, y - 1.3, x + 4, y, x + 1.3, y + 1.3, x, y + 4, x - 1.3, y + 1.3, x - 4, y, x - 1.3, y - 1.3), fill=(255, 235, 150, 255))
    d.ellipse(k(34, 26, 46, 34), fill=(250, 190, 210, 255))
    d.rectangle(k(68, 52, 74, 56), fill=(200, 160, 60, 255)); d.ellipse(k(72, 48, 78, 60), fill=(200, 160, 60, 255))
save(ICON + "item_gift_1.png", smooth(cookies))
save(ICON + "item_gift_2.png", smooth(music_box))
