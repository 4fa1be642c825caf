#!/usr/bin/env python3
"""Draws the art of the cards the wish pool does not hold, at every size the screens load:
   content/ui_icon/card_<id>_<n>.png for cards 1005 (the rainy-day umbrella) and 2001 to 2004
   (the staff's cards: the producer's notes, the manager's schedule, the studio's coffee, the
   backstage lunch box), n = 1 (the full picture) and the suffixes _0 detail, _1 cell, _2 team
   member, _3 avatar, _4 team slot, _5 friend cell, _6 playback portrait, each plain (1) and
   evolved (2); the plain picture card_<id>.png of every card that lacks one; the stage
   window's portrait of a stage without a card (char0000), the call scene's picture of a call
   without a card (card0000_0) and the card clips clip_1001 to clip_1003.
Run from the repository root: python3 tools/art/make-more-cards-art.py"""
import math, os, random
from artkit.draw import ICON, gradient, layer, load, mix, painted, picture, save, shapes

ATTR = {1: ((255, 182, 206), (255, 120, 170)), 2: ((170, 210, 255), (100, 140, 240)),
        3: ((255, 214, 150), (255, 150, 90)), 4: ((210, 180, 255), (150, 110, 230))}
SKIN, EYE, MOUTH, CHEEK = (250, 226, 212), (70, 55, 90), (225, 95, 120), (250, 190, 190)


def cards():
    """id -> (rarity, card type, character number, attribute) from the card table."""
    out = {}
    for line in open("content/tables/C_Card.tsv", encoding="utf-8"):
        if line.startswith("#") or not line.strip(): continue
        f = line.rstrip("\n").split("\t")
        out[int(f[0])] = (int(f[1]), int(f[2]), int(f[3]), int(f[4]))
    return out


def person(d, x, y, s, hair, suit1, suit2, evolved=False, long_hair=False):
    """A figure standing in the box (x, y, 100 s wide, 250 s tall), as the pool's cards stand."""
    cx = x + 50 * s
    for i in range(int(150 * s)):  # the outfit, widening downwards, two colours blended
        t = i / (150 * s)
        c = tuple(int(v) for v in mix(suit1, suit2, t))
        w = (14 + 18 * t) * s
        d.line([(cx - w, y + 88 * s + i), (cx + w, y + 88 * s + i)], fill=c + (255,))
    d.rectangle([cx - 20 * s, y + 125 * s, cx + 20 * s, y + 128 * s], fill=(255, 240, 160, 255))  # the sash
    if evolved:
        for k in range(7):
            px, py = cx - 18 * s + k * 6 * s, y + 150 * s + (k % 3) * 18 * s
            d.ellipse([px - 2 * s, py - 2 * s, px + 2 * s, py + 2 * s], fill=(255, 250, 210, 255))
    for side in (-1, 1):  # arms
        d.polygon([(cx + side * 16 * s, y + 92 * s), (cx + side * 22 * s, y + 92 * s),
                   (cx + side * 30 * s, y + 160 * s), (cx + side * 25 * s, y + 160 * s)], fill=SKIN + (255,))
    d.rectangle([cx - 5 * s, y + 72 * s, cx + 5 * s, y + 90 * s], fill=SKIN + (255,))  # neck
    if long_hair:
        d.rectangle([cx - 19 * s, y + 40 * s, cx + 19 * s, y + 80 * s], fill=hair + (255,))
    d.ellipse([cx - 19 * s, y + 22 * s, cx + 19 * s, y + 62 * s], fill=hair + (255,))  # hair
    d.ellipse([cx - 15 * s, y + 32 * s, cx + 15 * s, y + 76 * s], fill=SKIN + (255,))  # face
    d.chord([cx - 19 * s, y + 22 * s, cx + 19 * s, y + 58 * s], 180, 360, fill=hair + (255,))  # fringe
    for side in (-1, 1):
        d.ellipse([cx + side * 6 * s - 2.5 * s, y + 52 * s - 2 * s, cx + side * 6 * s + 2.5 * s, y + 52 * s + 2 * s],
                  fill=EYE + (255,))
        d.ellipse([cx + side * 10 * s - 3 * s, y + 58 * s - 1.5 * s, cx + side * 10 * s + 3 * s, y + 58 * s + 1.5 * s],
                  fill=CHEEK + (255,))
    d.line([(cx - 3 * s, y + 64 * s), (cx + 3 * s, y + 64 * s)], fill=MOUTH + (255,), width=max(1, int(s)))


# --- what each card shows beside its figure (or instead of one) ---
def umbrella(d, x, y, s, evolved):
    """Card 1005: an umbrella held over the figure's head."""
    cx = x + 50 * s
    d.line([(cx + 26 * s, y + 150 * s), (cx + 26 * s, y + 18 * s)], fill=(110, 80, 70, 255), width=max(2, int(3 * s)))
    d.pieslice([cx - 48 * s, y - 10 * s, cx + 100 * s, y + 46 * s], 180, 360,
               fill=(120, 150, 230, 255) if not evolved else (170, 140, 240, 255))
    for k in range(1, 4):
        px = cx - 48 * s + k * 37 * s
        d.line([(cx + 26 * s, y - 10 * s), (px, y + 18 * s)], fill=(90, 110, 200, 255), width=max(1, int(s)))


def notebook(d, x, y, s, evolved):
    """Card 2001: the producer's open notebook and a pen."""
    bx, by = x + 8 * s, y + 150 * s
    d.rectangle([bx, by, bx + 84 * s, by + 56 * s], fill=(250, 244, 228, 255), outline=(180, 150, 120, 255))
    d.line([(bx + 42 * s, by), (bx + 42 * s, by + 56 * s)], fill=(180, 150, 120, 255), width=max(1, int(s)))
    for k in range(4):
        ly = by + 12 * s + k * 10 * s
        d.line([(bx + 6 * s, ly), (bx + 36 * s, ly)], fill=(200, 180, 200, 255))
        d.line([(bx + 48 * s, ly), (bx + 78 * s, ly)], fill=(200, 180, 200, 255))
    d.line([(bx + 60 * s, by + 50 * s), (bx + 90 * s, by + 20 * s)], fill=(235, 120, 160, 255), width=max(2, int(4 * s)))
    if evolved:  # a gold bookmark
        d.polygon([(bx + 30 * s, by), (bx + 38 * s, by), (bx + 38 * s, by + 20 * s), (bx + 34 * s, by + 16 * s),
                   (bx + 30 * s, by + 20 * s)], fill=(250, 210, 90, 255))


def schedule(d, x, y, s, evolved):
    """Card 2002: the manager's clipboard with the week's schedule."""
    bx, by = x + 14 * s, y + 140 * s
    d.rectangle([bx, by, bx + 72 * s, by + 80 * s], fill=(250, 250, 255, 255), outline=(150, 120, 100, 255), width=max(1, int(2 * s)))
    d.rectangle([bx + 24 * s, by - 6 * s, bx + 48 * s, by + 6 * s], fill=(200, 170, 90, 255))
    for r in range(4):
        for c in range(3):
            cx, cy = bx + 8 * s + c * 21 * s, by + 14 * s + r * 15 * s
            on = (r * 3 + c) % 4 == 1 or (evolved and (r + c) % 3 == 0)
            d.rectangle([cx, cy, cx + 16 * s, cy + 10 * s], fill=(245, 160, 190, 255) if on else (225, 220, 240, 255))


def coffee(d, x, y, s, evolved):
    """Card 2003: a cup of coffee steaming in front of a microphone."""
    bx, by = x + 20 * s, y + 160 * s
    d.line([(bx + 66 * s, by - 40 * s), (bx + 66 * s, by + 40 * s)], fill=(120, 120, 140, 255), width=max(2, int(3 * s)))
    d.ellipse([bx + 56 * s, by - 60 * s, bx + 76 * s, by - 36 * s], fill=(90, 90, 110, 255))
    d.rectangle([bx, by, bx + 40 * s, by + 36 * s], fill=(250, 250, 250, 255), outline=(200, 170, 150, 255))
    d.arc([bx + 32 * s, by + 6 * s, bx + 52 * s, by + 26 * s], 270, 90, fill=(200, 170, 150, 255), width=max(1, int(3 * s)))
    d.ellipse([bx + 3 * s, by - 3 * s, bx + 37 * s, by + 5 * s], fill=(130, 80, 50, 255))
    for k in range(3):
        sx = bx + 10 * s + k * 10 * s
        d.line([(sx, by - 6 * s), (sx + 3 * s, by - 16 * s), (sx, by - 26 * s)],
               fill=(255, 255, 255, 200) if not evolved else (255, 230, 150, 230), width=max(1, int(2 * s)))


def bento(d, x, y, s, evolved):
    """Card 2004: a lunch box on the backstage table."""
    bx, by = x + 8 * s, y + 160 * s
    d.rounded_rectangle([bx, by, bx + 84 * s, by + 46 * s], radius=int(6 * s), fill=(200, 70, 80, 255))
    d.rectangle([bx + 6 * s, by + 6 * s, bx + 78 * s, by + 40 * s], fill=(250, 250, 245, 255))
    d.line([(bx + 42 * s, by + 6 * s), (bx + 42 * s, by + 40 * s)], fill=(200, 70, 80, 255), width=max(1, int(2 * s)))
    d.ellipse([bx + 14 * s, by + 14 * s, bx + 30 * s, by + 30 * s], fill=(240, 120, 120, 255))  # the plum
    for k in range(3):
        d.ellipse([bx + 48 * s + k * 9 * s, by + 12 * s, bx + 56 * s + k * 9 * s, by + 22 * s], fill=(250, 200, 80, 255))
        d.ellipse([bx + 48 * s + k * 9 * s, by + 25 * s, bx + 56 * s + k * 9 * s, by + 35 * s], fill=(120, 190, 110, 255))
    if evolved:
        d.ellipse([bx + 70 * s, by - 14 * s, bx + 84 * s, by], fill=(255, 220, 120, 255))


# card id -> (hair, outfit top, outfit hem, long hair, what it holds)
LOOK = {1005: ((95, 60, 110), (130, 150, 200), (220, 230, 250), False, umbrella),
        2001: ((70, 50, 40), (80, 90, 120), (200, 200, 220), False, notebook),
        2002: ((40, 35, 45), (200, 110, 140), (250, 220, 230), True, schedule),
        2003: ((70, 50, 40), (110, 130, 110), (230, 230, 210), False, coffee),
        2004: ((40, 35, 45), (230, 150, 110), (255, 235, 215), True, bento)}


def figure(cid, W, H, evolved, s=None, y=None):
    """The card's figure and what it holds, on a clear picture W x H (scale s, top y: fitted)."""
    hair, top, hem, long_hair, prop = LOOK[cid]
    if s is None: s = min(W / 100.0, H / 265.0)
    im = picture(W, H)
    d = shapes(im)
    x = (W - 100 * s) / 2
    if y is None: y = (H - 250 * s) / 2 + 12 * s
    person(d, x, y, s, hair, top, hem, evolved, long_hair)
    prop(d, x, y, s, evolved)
    return im


def backdrop(cid, W, H, evolved):
    """The cell's opaque backdrop: the attribute's two colours and a few sparks."""
    rarity, _, _, attr = CARDS[cid]
    light, deep = ATTR.get(attr, ATTR[1])
    rnd = random.Random(cid * 7 + evolved)
    def sparks(d):
        for _ in range(10 + 4 * rarity):
            px, py, r = rnd.random() * W, rnd.random() * H * 0.7, 1 + rnd.random() * 2.5
            d.ellipse([px - r, py - r, px + r, py + r], fill=(255, 255, 240, 210))
        if cid == 1005:  # rain
            for _ in range(40):
                px, py = rnd.random() * W, rnd.random() * H
                d.line([(px, py), (px - 3, py + 9)], fill=(255, 255, 255, 150))
    return painted(gradient(W, H, light + (255,), deep + (255,)), sparks)


def portrait(cid, W, H, evolved):
    """Head and shoulders filling W x H over a soft backdrop."""
    s = H / 95.0
    bg = gradient(W, H, (252, 240, 246, 255), (236, 218, 236, 255))
    return layer(bg, figure(cid, W, H, evolved, s, -18 * s))


CARDS = cards()
for cid in sorted(LOOK):
    for lv in (1, 2):
        ev = lv == 2
        full = figure(cid, 240, 360, ev)
        cell = layer(backdrop(cid, 96, 132, ev), figure(cid, 96, 132, ev))
        for suffix, im in (("", full), ("_0", full), ("_1", cell), ("_2", full), ("_3", portrait(cid, 64, 64, ev)),
                           ("_4", full), ("_5", cell), ("_6", portrait(cid, 95, 125, ev))):
            save(ICON + "card_%d_%d%s.png" % (cid, lv, suffix), im)

# The plain picture of a card, where a screen names the card without a suffix.
for cid in sorted(CARDS):
    plain, art = ICON + "card_%d.png" % cid, ICON + "card_%d_1.png" % cid
    if not os.path.exists(plain) and os.path.exists(art):
        save(plain, load(art))

# The stage window's portrait of a stage that names no card: a microphone in a spotlight.
W, H = 270, 290
im = painted(gradient(W, H, (252, 236, 246, 255), (226, 206, 236, 255)),
          lambda d: d.polygon([(W / 2 - 30, 0), (W / 2 + 30, 0), (W / 2 + 110, H), (W / 2 - 110, H)], fill=(255, 250, 235, 150)))
d = shapes(im)
d.ellipse([W / 2 - 90, H - 40, W / 2 + 90, H - 10], fill=(240, 200, 220, 255))
d.line([(W / 2, 120), (W / 2, H - 25)], fill=(110, 100, 130, 255), width=6)
d.line([(W / 2 - 40, H - 25), (W / 2 + 40, H - 25)], fill=(110, 100, 130, 255), width=8)
d.rounded_rectangle([W / 2 - 22, 60, W / 2 + 22, 130], radius=20, fill=(90, 85, 110, 255))
for k in range(4):
    d.line([(W / 2 - 16, 74 + k * 12), (W / 2 + 16, 74 + k * 12)], fill=(150, 140, 170, 255), width=2)
for k in range(6):
    a = k * math.pi / 3 + 0.3
    px, py = W / 2 + math.cos(a) * 95, 110 + math.sin(a) * 60
    d.ellipse([px - 4, py - 4, px + 4, py + 4], fill=(255, 255, 255, 230))
save(ICON + "char0000.png", im)

# The call scene's picture of a call that names no card: a ringing phone.
W, H = 96, 132
im = gradient(W, H, (250, 222, 236, 255), (214, 190, 236, 255))
d = shapes(im)
d.rounded_rectangle([30, 30, 66, 102], radius=8, fill=(255, 255, 255, 255), outline=(170, 130, 190, 255), width=3)
d.rectangle([36, 40, 60, 86], fill=(240, 200, 225, 255))
d.ellipse([44, 90, 52, 98], fill=(170, 130, 190, 255))
for k in range(2):
    d.arc([16 - 8 * k, 20 - 8 * k, 80 + 8 * k, 84 + 8 * k], 300, 330, fill=(255, 255, 255, 255), width=3)
    d.arc([16 - 8 * k, 20 - 8 * k, 80 + 8 * k, 84 + 8 * k], 210, 240, fill=(255, 255, 255, 255), width=3)
save(ICON + "card0000_0.png", im)

# Card clips: a torn corner of the card's cell picture in a round badge.
for cid in (1001, 1002, 1003):
    S = 64
    cell = load(ICON + "card_%d_1_1.png" % cid).resize((S, int(S * 132 / 96)))
    badge = picture(S, S)
    mask = picture(S, S)
    shapes(mask).ellipse([1, 1, S - 2, S - 2], fill=(255, 255, 255, 255))
    badge.paste(cell.crop((0, 4, S, S + 4)), (0, 0), mask)
    d = shapes(badge)
    d.ellipse([1, 1, S - 2, S - 2], outline=(255, 255, 255, 255), width=3)
    d.polygon([(S - 26, S - 6), (S - 6, S - 26), (S - 6, S - 6)], fill=(250, 230, 120, 255))
    save(ICON + "clip_%d.png" % cid, badge)
