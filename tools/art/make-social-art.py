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
    """The fan window's banner of fan k's work, 600 x 200 (the size the window shows it) over the
    fan's colours: the vocal teacher's keyboard and notes, the dance teacher's studio mirror and
    barre, the stylist's rack of clothes, the photographer's camera and flash."""
    from PIL import Image
    from artkit.draw import gradient, shapes
    K = 3
    im = gradient(600 * K, 200 * K, light + (255,), deep + (255,), horizontal=True)
    d = shapes(im)
    def q(*v): return [x * K for x in v]
    W, INKC = (255, 255, 255, 255), (80, 60, 90, 255)
    glow = Image.new("RGBA", im.size, (0, 0, 0, 0))
    g = shapes(glow)
    for x0 in (40, 250, 430):  # soft beams of light across the banner
        g.polygon(q(x0, 0, x0 + 70, 0, x0 + 10, 200, x0 - 60, 200), fill=(255, 255, 255, 34))
    im.alpha_composite(glow)
    def sparkle(x, y, r):
        d.polygon(q(x, y - r, x + r * 0.28, y - r * 0.28, x + r, y, x + r * 0.28, y + r * 0.28, x, y + r,
                    x - r * 0.28, y + r * 0.28, x - r, y, x - r * 0.28, y - r * 0.28), fill=(255, 255, 255, 230))
    for x, y, r in ((34, 40, 9), (96, 150, 6), (560, 36, 10), (520, 160, 6), (300, 22, 5), (470, 96, 5)):
        sparkle(x, y, r)
    def note(x, y, c=W):  # an eighth note: a tilted head, its stem and flag
        d.ellipse(q(x - 9, y - 6, x + 7, y + 6), fill=c)
        d.line(q(x + 6, y, x + 6, y - 40), fill=c, width=3 * K)
        d.polygon(q(x + 6, y - 40, x + 20, y - 28, x + 18, y - 20, x + 6, y - 30), fill=c)
    def beamed(x, y, c=W):  # two notes under one beam
        for dx, dy in ((0, 0), (30, -6)):
            d.ellipse(q(x + dx - 9, y + dy - 6, x + dx + 7, y + dy + 6), fill=c)
            d.line(q(x + dx + 6, y + dy, x + dx + 6, y + dy - 38), fill=c, width=3 * K)
        d.polygon(q(x + 6, y - 38, x + 36, y - 44, x + 36, y - 36, x + 6, y - 30), fill=c)
    if k == 1:
        d.rounded_rectangle(q(150, 92, 450, 186), radius=8 * K, fill=INKC)
        d.rounded_rectangle(q(162, 100, 438, 116), radius=3 * K, fill=(104, 82, 116, 255))
        for cx in (180, 198): d.ellipse(q(cx - 4, 104, cx + 4, 112), fill=(240, 200, 120, 255))
        n, x0, x1 = 14, 164, 436
        w = (x1 - x0) / n
        for i in range(n):
            d.rectangle(q(x0 + i * w + 1, 122, x0 + (i + 1) * w - 1, 178), fill=W)
        for i in range(n - 1):
            if i % 7 in (0, 1, 3, 4, 5):
                cx = x0 + (i + 1) * w
                d.rectangle(q(cx - 5.5, 122, cx + 5.5, 152), fill=(40, 30, 48, 255))
        note(100, 80); beamed(470, 70); note(250, 52); note(360, 44); beamed(540, 120)
    elif k == 2:
        d.rectangle(q(90, 18, 510, 138), fill=(228, 238, 250, 255), outline=W, width=4 * K)
        for x in (230, 370): d.line(q(x, 20, x, 136), fill=(200, 212, 226, 255), width=2 * K)
        for x in (150, 320, 450): d.polygon(q(x, 22, x + 26, 22, x - 20, 134, x - 46, 134), fill=(255, 255, 255, 150))
        d.line(q(70, 108, 530, 108), fill=(200, 150, 100, 255), width=6 * K)
        for x in (110, 300, 490): d.rectangle(q(x - 3, 108, x + 3, 122), fill=(170, 120, 80, 255))
        d.rectangle(q(0, 150, 600, 200), fill=(204, 162, 122, 255))
        for x in range(-20, 620, 50): d.line(q(x, 150, x + 24, 200), fill=(180, 138, 100, 255), width=K)
        d.line(q(0, 150, 600, 150), fill=(170, 126, 90, 255), width=2 * K)
    elif k == 3:
        d.line(q(110, 34, 490, 34), fill=INKC, width=5 * K)
        for x in (120, 480): d.line(q(x, 34, x, 190), fill=INKC, width=4 * K)
        for x in (130, 470): d.line(q(x - 24, 190, x + 24, 190), fill=INKC, width=4 * K)
        for i, (x, c) in enumerate(((170, (240, 130, 170)), (232, (130, 170, 240)), (294, (250, 210, 110)),
                                   (356, (150, 210, 160)), (418, (200, 150, 230)))):
            d.arc(q(x - 8, 30, x + 8, 46), 180, 360, fill=INKC, width=2 * K)
            d.line(q(x - 20, 52, x, 42, x + 20, 52), fill=INKC, width=2 * K)
            if i % 2:  # a shirt with its sleeves
                d.polygon(q(x - 24, 54, x - 10, 46, x + 10, 46, x + 24, 54, x + 30, 84, x + 20, 86, x + 18, 140,
                            x - 18, 140, x - 20, 86, x - 30, 84), fill=c + (255,))
                d.line(q(x, 50, x, 140), fill=(255, 255, 255, 160), width=K)
            else:  # a dress flaring to its hem
                d.polygon(q(x - 16, 52, x - 8, 46, x + 8, 46, x + 16, 52, x + 14, 92, x + 30, 160, x - 30, 160,
                            x - 14, 92), fill=c + (255,))
                d.line(q(x - 14, 92, x + 14, 92), fill=(255, 255, 255, 190), width=2 * K)
    else:
        d.rounded_rectangle(q(230, 60, 370, 160), radius=12 * K, fill=INKC)
        d.rounded_rectangle(q(256, 46, 300, 62), radius=4 * K, fill=INKC)
        d.ellipse(q(266, 76, 334, 144), fill=(200, 210, 230, 255))
        d.ellipse(q(278, 88, 322, 132), fill=(90, 110, 160, 255))
        d.ellipse(q(288, 96, 302, 110), fill=W)
        d.rectangle(q(342, 70, 360, 82), fill=(250, 240, 180, 255))
        d.ellipse(q(240, 68, 252, 80), fill=(240, 110, 130, 255))
        for a in range(8):
            t = a * math.pi / 4
            d.line(q(420 + math.cos(t) * 14, 52 + math.sin(t) * 14, 420 + math.cos(t) * 30, 52 + math.sin(t) * 30),
                   fill=W, width=3 * K)
        for i, x in enumerate((90, 150, 450, 510)):  # prints of the shoot, pinned up
            y = 100 + (i % 2) * 14
            d.rectangle(q(x - 26, y - 30, x + 26, y + 30), fill=W)
            d.rectangle(q(x - 20, y - 24, x + 20, y + 14), fill=(light[0] // 2 + 90, light[1] // 2 + 80, 200, 255))
    save(ICON + "expert_bg_%d.png" % k, im.resize((600, 200), Image.LANCZOS))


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
save(ICON + "item_gift_1.png", smooth(cookies, out=128))
save(ICON + "item_gift_2.png", smooth(music_box))
