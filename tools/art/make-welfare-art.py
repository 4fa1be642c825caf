#!/usr/bin/env python3
"""Draws the welfare events' pictures:
   content/ui_icon/icon_coin13.png  the event coin of the season pass shop (a star coin)
   content/ui/luckytree_idle.png, luckytree_shake.png  the lucky tree behind its prizes, still and shaking
   content/ui/luckytree_bow.png  the bow each prize hangs from
   content/ui/dye_1.png to dye_6.png  the daily draw's six dyes (red, yellow, green, blue, purple, black)
   content/ui/dailydraw_pool.png  the wishing pool the dyes are poured into, behind them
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
    """The lucky tree behind the window's prizes, 640 x 620, dressed for the winter holidays: a round crown
    of deep leaves over the top three rows with snow on its crests, red and gold baubles and a star on top,
    a trunk down to the last prize in a drift of snow; shaking, snow and leaves fly."""
    from PIL import Image
    from artkit.draw import picture, shapes
    K, W, H = 2, 640, 620
    im = picture(W * K, H * K)
    d = shapes(im)
    def k(*v): return [x * K for x in v]
    def disc(cx, cy, r, c): d.ellipse(k(cx - r, cy - r, cx + r, cy + r), fill=c)
    bark, bark_dark = (140, 95, 70, 255), (105, 70, 52, 255)
    d.polygon(k(290, 600, 350, 600, 340, 420, 300, 420), fill=bark)                  # the trunk
    d.polygon(k(300, 470, 250, 400, 262, 392, 312, 450), fill=bark)                   # two branches
    d.polygon(k(338, 470, 392, 396, 380, 388, 326, 450), fill=bark)
    d.line(k(320, 596, 316, 440), fill=bark_dark, width=3 * K)
    snow, snow_shade = (250, 252, 255, 255), (222, 232, 245, 255)
    d.ellipse(k(200, 580, 440, 628), fill=snow_shade)                                  # the drift at its foot
    d.ellipse(k(220, 584, 420, 620), fill=snow)
    dx = 8 if shaking else 0
    greens = [(52, 120, 80, 255), (70, 150, 95, 255), (96, 178, 112, 255)]
    blobs = [(320, 250, 230), (150, 290, 130), (490, 290, 130), (230, 160, 130), (410, 160, 130),
             (320, 128, 100), (180, 420, 100), (460, 420, 100), (320, 400, 140)]  # all inside the picture: none cut flat
    for layer, g in enumerate(greens):  # dark outer leaves, lighter ones over them
        for cx, cy, r in blobs:
            disc(cx + dx * (1 if layer % 2 else -1), cy - layer * 8, r - layer * 22, g)
    # snow lying on the crown's upper rim: its outline less itself moved down, above the middle
    from PIL import ImageChops
    crown, lower = Image.new("L", im.size, 0), Image.new("L", im.size, 0)
    for mask, drop in ((crown, 0), (lower, 16)):
        md = shapes(mask)
        for cx, cy, r in blobs:
            if cy < 300: md.ellipse(k(cx - r, cy - r + drop, cx + r, cy + r + drop), fill=255)
    rim = ImageChops.subtract(crown, lower)
    rim.paste(0, (0, 150 * K, W * K, H * K))
    im.paste(Image.new("RGBA", im.size, (228, 238, 250, 255)), (0, 0), rim)
    reds, golds = (215, 60, 70, 255), (240, 190, 70, 255)
    # below and between the prizes' places, clear of their amounts
    spots = [(320, 200), (180, 330), (320, 310), (460, 330), (120, 400), (250, 390), (390, 390), (520, 400),
             (200, 470), (320, 460), (440, 470), (270, 525), (370, 525)]
    for i, (bx, by) in enumerate(spots):  # baubles with a shine
        c = reds if i % 2 == 0 else golds
        disc(bx + (dx if i % 2 else -dx), by, 11, c)
        disc(bx - 4 + (dx if i % 2 else -dx), by - 4, 3.5, (255, 255, 255, 200))
    def star(cx, cy, r, c):
        pts = []
        for j in range(10):
            a = -math.pi / 2 + j * math.pi / 5
            rr = r if j % 2 == 0 else r * 0.45
            pts += [cx + math.cos(a) * rr, cy + math.sin(a) * rr]
        d.polygon(k(*pts), fill=c)
    star(320, 30, 26, (250, 205, 70, 255))                                               # the star on top
    star(320, 31, 15, (255, 236, 150, 255))
    if shaking:  # snow and leaves let go
        for i in range(24):
            x, y = (i * 97) % W, 40 + (i * 53) % (H - 80)
            d.ellipse(k(x - 7, y - 4, x + 7, y + 4), fill=greens[i % 3] if i % 2 else snow)
        for i in range(14):
            x, y = 60 + (i * 61) % 520, 60 + (i * 89) % 480
            disc(x, y, 4, snow)
    return im.resize((W, H), Image.LANCZOS)


def bow():
    """The red bow a prize hangs from, 30 x 20."""
    from PIL import Image
    from artkit.draw import picture, shapes
    K = 4
    im = picture(30 * K, 20 * K)
    d = shapes(im)
    def q(*v): return [x * K for x in v]
    red, deep = (220, 70, 78, 255), (170, 40, 52, 255)
    d.polygon(q(15, 10, 2, 2, 2, 18), fill=red, outline=deep)                           # two loops
    d.polygon(q(15, 10, 28, 2, 28, 18), fill=red, outline=deep)
    d.ellipse(q(11, 6, 19, 14), fill=deep)                                              # the knot
    return im.resize((30, 20), Image.LANCZOS)


from artkit.draw import UI
save(UI + "luckytree_idle.png", lucky_tree(False))
save(UI + "luckytree_shake.png", lucky_tree(True))
save(UI + "luckytree_bow.png", bow())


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


def wishing_pool():
    """The daily draw's wishing pool, 640 x 300 with round corners: a pale evening sky with stars over
    a round pool in a rim of stones, its water lit with ripples and floating petals, where the dyes sit."""
    from PIL import Image, ImageDraw
    from artkit.draw import mix, picture, shapes
    K, W, H = 2, 640, 300
    im = picture(W * K, H * K)
    d = shapes(im)
    def q(*v): return [x * K for x in v]
    for y in range(H):                                                                 # the sky
        c = tuple(int(v) for v in mix((236, 232, 252), (252, 236, 244), y / H)) + (255,)
        d.rectangle(q(0, y, W, y + 1), fill=c)
    for x, y, r in ((60, 40, 3), (150, 24, 2), (250, 52, 2), (420, 30, 3), (520, 58, 2), (600, 26, 2), (350, 18, 2)):
        d.polygon(q(x, y - r * 2, x + r * 0.6, y - r * 0.6, x + r * 2, y, x + r * 0.6, y + r * 0.6,
                    x, y + r * 2, x - r * 0.6, y + r * 0.6, x - r * 2, y, x - r * 0.6, y - r * 0.6), fill=(255, 225, 150, 255))
    d.ellipse(q(8, 104, 632, 300), fill=(205, 196, 214, 255))                          # the rim
    for i in range(26):                                                                # its stones
        a = math.pi * 2 * i / 26
        cx, cy = 320 + 306 * math.cos(a), 202 + 94 * math.sin(a)
        d.ellipse(q(cx - 20, cy - 11, cx + 20, cy + 11), fill=(226, 220, 232, 255), outline=(180, 170, 192, 255), width=K)
    d.ellipse(q(28, 120, 612, 284), fill=(150, 196, 240, 255))                         # the water
    for k in range(12):
        t = k / 11
        c = tuple(int(v) for v in mix((150, 196, 240), (200, 228, 252), t)) + (255,)
        d.ellipse(q(28 + t * 140, 120 + t * 44, 612 - t * 140, 284 - t * 44), fill=c)
    for cx, cy, rx in ((150, 250, 40), (500, 160, 34), (330, 262, 54)):                # ripples
        for j in range(3):
            r = rx - j * 12
            d.ellipse(q(cx - r, cy - r * 0.3, cx + r, cy + r * 0.3), outline=(255, 255, 255, 150 - j * 35), width=K)
    for cx, cy in ((90, 180), (560, 230), (250, 150), (440, 262)):                    # petals
        d.ellipse(q(cx - 7, cy - 4, cx + 7, cy + 4), fill=(250, 180, 205, 255))
        d.ellipse(q(cx - 2, cy - 6, cx + 9, cy + 1), fill=(255, 205, 222, 255))
    im = im.resize((W, H), Image.LANCZOS)
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, W - 1, H - 1], radius=22, fill=255)
    im.putalpha(Image.composite(im.getchannel("A"), mask, mask))
    return im


save(UI + "dailydraw_pool.png", wishing_pool())
