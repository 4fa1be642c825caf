#!/usr/bin/env python3
"""Draws the welfare events' pictures:
   content/ui_icon/icon_coin13.png  the event coin of the season pass shop (a star coin)
   content/ui/luckytree_idle.png, luckytree_shake.png  the lucky tree behind its prizes, still and shaking
   content/ui/dye_1.png to dye_6.png  the daily draw's six dyes (red, yellow, green, blue, purple, black)
Run from the repository root: python3 tools/art/make-welfare-art.py"""
import math
from artkit.draw import ICON, save

def star_coin(x, y, n=64):
    c = n / 2
    dx, dy = x + 0.5 - c, y + 0.5 - c
    d = math.hypot(dx, dy)
    a = max(0.0, min(1.0, c - 2 - d + 0.5))
    ang = math.atan2(dy, dx) + math.pi / 2
    # a five-pointed star: the radius swings between the inner and outer points
    k = (math.cos(5 * ang) + 1) / 2
    inside = d < (c * 0.28 + c * 0.32 * k)
    rim = d > c - 8
    col = (250, 250, 255) if inside else (150, 110, 230) if rim else (185, 150, 245)
    return col + (int(255 * a),)

save(ICON + "icon_coin13.png", 64, 64, star_coin)


def lucky_tree(shaking):
    """The lucky tree behind the window's prizes, 640 x 620: a round crown of leaves over the top three
    rows, a trunk down to the last prize, blossoms in the leaves; shaking, its leaves and petals fly."""
    from PIL import Image
    from artkit.draw import picture, shapes
    K, W, H = 2, 640, 620
    im = picture(W * K, H * K)
    d = shapes(im)
    def k(*v): return [x * K for x in v]
    def disc(cx, cy, r, c): d.ellipse(k(cx - r, cy - r, cx + r, cy + r), fill=c)
    bark, bark_dark = (150, 100, 70, 255), (115, 75, 55, 255)
    d.polygon(k(290, 620, 350, 620, 340, 420, 300, 420), fill=bark)                  # the trunk
    d.polygon(k(300, 470, 250, 400, 262, 392, 312, 450), fill=bark)                   # two branches
    d.polygon(k(338, 470, 392, 396, 380, 388, 326, 450), fill=bark)
    d.line(k(320, 610, 316, 440), fill=bark_dark, width=3 * K)
    dx = 8 if shaking else 0
    greens = [(80, 160, 90, 255), (110, 190, 110, 255), (140, 215, 130, 255)]
    blobs = [(320, 250, 230), (150, 290, 130), (490, 290, 130), (230, 160, 130), (410, 160, 130),
             (320, 128, 116), (180, 420, 100), (460, 420, 100), (320, 400, 140)]  # all inside the picture: none cut flat
    for layer, g in enumerate(greens):  # dark outer leaves, lighter ones over them
        for cx, cy, r in blobs:
            disc(cx + dx * (1 if layer % 2 else -1), cy - layer * 8, r - layer * 22, g)
    for i in range(14):  # blossoms
        a = i * 2.4
        cx, cy = 320 + math.cos(a) * (70 + i * 14), 260 + math.sin(a) * (50 + i * 10)
        for j in range(5):
            b = j * math.pi * 2 / 5
            disc(cx + math.cos(b) * 7, cy + math.sin(b) * 7, 6, (255, 190, 210, 255))
        disc(cx, cy, 4, (255, 235, 140, 255))
    if shaking:  # leaves and petals let go
        for i in range(24):
            x, y = (i * 97) % W, 40 + (i * 53) % (H - 80)
            d.ellipse(k(x - 7, y - 4, x + 7, y + 4), fill=greens[i % 3] if i % 2 else (255, 190, 210, 255))
        for i in range(10):
            x, y = 60 + (i * 61) % 520, 60 + (i * 89) % 480
            d.polygon(k(x, y - 9, x + 3, y - 3, x + 9, y, x + 3, y + 3, x, y + 9, x - 3, y + 3, x - 9, y, x - 3, y - 3),
                      fill=(255, 250, 200, 255))
    return im.resize((W, H), Image.LANCZOS)


from artkit.draw import UI
save(UI + "luckytree_idle.png", lucky_tree(False))
save(UI + "luckytree_shake.png", lucky_tree(True))


def dye_bottle(colour):
    """A daily-draw dye, 80 x 80: a round flask of the dye with a cork and a shine."""
    from PIL import Image
    from artkit.draw import mix, picture, shapes
    K = 4
    im = picture(80 * K, 80 * K)
    d = shapes(im)
    def q(*v): return [x * K for x in v]
    deep = tuple(int(v) for v in mix(colour, (30, 20, 40), 0.3)) + (255,)
    d.rectangle(q(32, 8, 48, 22), fill=(190, 140, 100, 255))                          # the cork
    d.rectangle(q(30, 20, 50, 30), fill=(235, 240, 250, 255))                         # the neck
    d.ellipse(q(12, 24, 68, 76), fill=(235, 240, 250, 255))                           # the glass
    d.ellipse(q(16, 34, 64, 72), fill=colour + (255,), outline=deep, width=2 * K)      # the dye
    d.ellipse(q(22, 40, 32, 50), fill=(255, 255, 255, 200))                           # a shine
    return im.resize((80, 80), Image.LANCZOS)


DYES = [(240, 100, 100), (250, 215, 90), (120, 200, 120), (110, 160, 240), (180, 125, 230), (80, 80, 95)]
for k, colour in enumerate(DYES, 1):
    save(UI + "dye_%d.png" % k, dye_bottle(colour))
