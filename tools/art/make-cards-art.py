#!/usr/bin/env python3
"""Writes the card detail screen's pictures content/ui_icon/card_<id>_<n>_0.png: the
full card art card_<id>_<n>.png of make-wish-art.py (and make-home-art.py for 1001)
under the detail screen's suffix. Run from the repository root after those two:
python3 tools/art/make-cards-art.py"""
import glob, os, re, shutil
from artkit.draw import DYN, ICON, save
for src in sorted(glob.glob(ICON + "card_*.png")):
    m = re.fullmatch(r"card_(\d+)_(\d)\.png", os.path.basename(src))
    if m: shutil.copyfile(src, ICON + "card_%s_%s_0.png" % m.groups())

# The detail screen's rarity frames rarity_large_<rarity - 1> (N, NH, R, SR, SSR):
# a rounded border in the rarity's colour, open inside.
COLOURS = [(170, 170, 176), (120, 190, 130), (100, 150, 230), (180, 110, 220), (235, 185, 70)]
def frame(c, W=226, H=286, B=9):
    def f(x, y):
        d = min(x, y, W - 1 - x, H - 1 - y)
        if d >= B: return (0, 0, 0, 0)
        shade = 1.0 - 0.25 * abs(d - B / 2) / (B / 2)
        return (c[0] * shade, c[1] * shade, c[2] * shade, 255)
    return f
for i, c in enumerate(COLOURS): save(ICON + "rarity_large_%d.png" % i, 226, 286, frame(c))
# The team member cells: the card art under suffix 2, the medium backgrounds (the
# small ones' colours) and the member frames rarity_total0<5 - rarity>.
for src in sorted(glob.glob(ICON + "card_*.png")):
    m = re.fullmatch(r"card_(\d+)_(\d)\.png", os.path.basename(src))
    if m: shutil.copyfile(src, ICON + "card_%s_%s_2.png" % m.groups())
for i in range(4):
    shutil.copyfile(ICON + "cardbg_small_%d.png" % (i + 1), ICON + "cardbg_medium_%d.png" % i)
    shutil.copyfile(ICON + "cardbg_smallr_%d.png" % (i + 1), ICON + "cardbg_mediumr_%d.png" % i)
for i, c in enumerate(COLOURS): save(ICON + "rarity_total0%d.png" % (4 - i), 206, 290, frame(c, 206, 290, 7))
# The team choice's card slots (suffix 4): an evolved card shows its first picture there.
for src in sorted(glob.glob(ICON + "card_*_1_4.png")):
    shutil.copyfile(src, src[:-len("_1_4.png")] + "_2_4.png")
# The card events screen: the event kind icons phoneicon_0 to 3 (chat, feed, call,
# news) and "talk" for any other kind, a round badge with a mark each; the heart
# of the star rewards.
def badge(c, mark, S=64):
    def f(x, y):
        dx, dy = x - S / 2 + 0.5, y - S / 2 + 0.5
        r = (dx * dx + dy * dy) ** 0.5
        if r > S / 2 - 1: return (0, 0, 0, 0)
        if mark(dx / (S / 2), dy / (S / 2)): return (255, 255, 255, 255)
        return (c[0], c[1], c[2], 255)
    return f
MARKS = [
    lambda u, v: abs(v + 0.05) < 0.32 and abs(u) < 0.5 or (abs(u + 0.25) < 0.12 and 0.2 < v < 0.55),  # speech bubble
    lambda u, v: abs(u) < 0.45 and abs(v) < 0.45 and not (abs(u) < 0.32 and -0.32 < v < 0.1),          # post
    lambda u, v: (u * u + v * v) ** 0.5 < 0.5 and (u * u + v * v) ** 0.5 > 0.3 and u < 0.1,            # receiver
    lambda u, v: abs(u) < 0.45 and abs(v) < 0.4 and (abs(v) > 0.28 or abs(v - 0.0) < 0.06 or u < -0.25), # paper
]
for i, (c, m) in enumerate(zip([(90, 190, 120), (80, 130, 220), (240, 150, 60), (170, 100, 200)], MARKS)):
    save(ICON + "phoneicon_%d.png" % i, 64, 64, badge(c, m))
save(ICON + "talk.png", 64, 64, badge((230, 120, 160), MARKS[0]))
def heart(S=40):
    def f(x, y):
        u, v = (x - S / 2 + 0.5) / (S * 0.42), -(y - S / 2 + 0.5) / (S * 0.42) + 0.15
        if (u * u + v * v - 1) ** 3 - u * u * v * v * v <= 0: return (240, 90, 130, 255)
        return (0, 0, 0, 0)
    return f
save(DYN + "heart.png", 40, 40, heart())
# Evolved pictures the wish art lacks (cards held evolved): the base art stands in.
for icon in sorted(glob.glob(ICON + "card_*_2_3.png")):
    m = re.fullmatch(r"card_(\d+)_2_3\.png", os.path.basename(icon))
    base = ICON + "card_%s_1.png" % m.group(1)
    if not os.path.exists(ICON + "card_%s_2.png" % m.group(1)) and os.path.exists(base):
        for n in (0, 1, 2):
            shutil.copyfile(base, ICON + "card_%s_2_%d.png" % (m.group(1), n))
