#!/usr/bin/env python3
"""Draws the art of the cards the wish pool does not hold, at every size the screens load:
   content/ui_icon/card_<id>_<n>.png for cards 1005 (the rainy-day umbrella) and 2001 to 2004
   (the staff's cards: the producer's notes, the manager's schedule, the studio's coffee, the
   backstage lunch box), every picture artkit.cardart draws of a card, plain (1) and evolved (2);
   the plain picture card_<id>.png of every card (its item's icon: the top of its picture on its ground); the stage
   window's portrait of a stage without a card (char0000), the call scene's picture of a call
   without a card (card0000_0) and the card clips clip_1001 to clip_1003.
Run from the repository root: python3 tools/art/make-more-cards-art.py"""
import math, os
from PIL import Image
from artkit import cardart
from artkit.icons import fragment
from artkit.draw import ICON, gradient, load, painted, picture, save, shapes

# The cards outside the pool: every picture of each (artkit.cardart).
CARDS = cardart.table()
for cid in (1005, 2001, 2002, 2003, 2004):
    cardart.write(cid, CARDS[cid])

# The plain picture of a card, where a screen names the card without a suffix (its item's icon):
# the top of the card's picture on the card's own ground, square, so it sits in the square item
# frames as the card's clip does. The head sits a sixth down: a frame that grows the picture to
# 1.4 about its centre, or one that hangs it from its top, keeps the whole head.
def card_icon(cid, S=160):
    art = load(ICON + "card_%d_1_2.png" % cid)
    side = art.size[0]
    cell = load(ICON + "card_%d_1_1.png" % cid).convert("RGB")
    im = gradient(S, S, cell.getpixel((4, 4)), cell.getpixel((4, cell.size[1] - 5)))
    im.alpha_composite(art.crop((0, -side // 12, side, side - side // 12)).resize((S, S), Image.LANCZOS))
    return im


for cid in sorted(CARDS):
    if os.path.exists(ICON + "card_%d_1_2.png" % cid) and os.path.exists(ICON + "card_%d_1_1.png" % cid):
        save(ICON + "card_%d.png" % cid, card_icon(cid))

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

# The call scene's picture of a call that names no card, stretched over the whole screen behind
# the call: a ringing phone in soft light, drawn twice over and averaged down.
W, H, K = 540, 960, 2
cx, cy = W / 2 * K, H * 0.42 * K
def halo(d):
    for r, a in ((300, 40), (230, 50), (170, 70)):
        d.ellipse([cx - r * K, cy - r * K, cx + r * K, cy + r * K], fill=(255, 255, 255, a))
im = painted(gradient(W * K, H * K, (250, 222, 236, 255), (214, 190, 236, 255)), halo)
d = shapes(im)
d.rounded_rectangle([cx - 95 * K, cy - 170 * K, cx + 95 * K, cy + 170 * K], radius=26 * K, fill=(255, 255, 255, 255),
                    outline=(170, 130, 190, 255), width=8 * K)
d.rounded_rectangle([cx - 75 * K, cy - 130 * K, cx + 75 * K, cy + 110 * K], radius=8 * K, fill=(240, 200, 225, 255))
d.ellipse([cx - 16 * K, cy + 124 * K, cx + 16 * K, cy + 156 * K], fill=(170, 130, 190, 255))
d.rounded_rectangle([cx - 26 * K, cy - 152 * K, cx + 26 * K, cy - 144 * K], radius=4 * K, fill=(170, 130, 190, 255))
for k in range(3):  # the rings either side
    for a0, a1 in ((300, 330), (210, 240)):
        rr = (150 + 36 * k) * K
        d.arc([cx - rr, cy - rr - 40 * K, cx + rr, cy + rr - 40 * K], a0, a1, fill=(186, 146, 206, 255), width=9 * K)
save(ICON + "card0000_0.png", im.resize((W, H), Image.LANCZOS))

# Card clips: the top of the card's picture on a rounded square with the fragment's mark, as
# every fragment is marked (artkit.icons); square, so it sits in the square item frames. The head
# sits a fifth down and the mark at the top right, beside the head and inside the part a frame
# shows of a clip grown to 1.4 and hung from its top, so a grown clip keeps the head, the whole
# mark and no edge; no rim, which a grown clip would cut to a strip.
for cid in (1001, 1002, 1003):
    S, R, M = 128, 14, 28
    art = load(ICON + "card_%d_1_2.png" % cid)
    side = art.size[0]
    cell = load(ICON + "card_%d_1_1.png" % cid).convert("RGB")  # its ground: the cell picture's colours
    top = gradient(S, S, cell.getpixel((4, 4)), cell.getpixel((4, cell.size[1] - 5)))
    top.alpha_composite(art.crop((0, -side // 10, side, side - side // 10)).resize((S, S), Image.LANCZOS))
    badge = picture(S, S)
    mask = picture(S, S)
    shapes(mask).rounded_rectangle([1, 1, S - 2, S - 2], radius=R, fill=(255, 255, 255, 255))
    badge.paste(top, (0, 0), mask)
    right = int(S * (0.5 + 0.5 / 1.4))  # the grown clip's visible right edge
    badge.alpha_composite(fragment(M), (right - M - 1, 4))
    save(ICON + "clip_%d.png" % cid, badge)
