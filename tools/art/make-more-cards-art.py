#!/usr/bin/env python3
"""Draws the art of the cards the wish pool does not hold, at every size the screens load:
   content/ui_icon/card_<id>_<n>.png for cards 1005 (the rainy-day umbrella) and 2001 to 2004
   (the staff's cards: the producer's notes, the manager's schedule, the studio's coffee, the
   backstage lunch box), every picture artkit.cardart draws of a card, plain (1) and evolved (2);
   the plain picture card_<id>.png of every card that lacks one; the stage
   window's portrait of a stage without a card (char0000), the call scene's picture of a call
   without a card (card0000_0) and the card clips clip_1002 and clip_1003.
Run from the repository root: python3 tools/art/make-more-cards-art.py"""
import math, os
from artkit import cardart
from artkit.draw import ICON, gradient, load, painted, picture, save, shapes

# The cards outside the pool: every picture of each (artkit.cardart).
CARDS = cardart.table()
for cid in (1005, 2001, 2002, 2003, 2004):
    cardart.write(cid, CARDS[cid])

# The plain picture of a card, where a screen names the card without a suffix.
for cid in sorted(CARDS):
    art = ICON + "card_%d_1.png" % cid
    if os.path.exists(art):
        save(ICON + "card_%d.png" % cid, load(art))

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
for cid in (1002, 1003):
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
