#!/usr/bin/env python3
"""Writes the card detail screen's pictures content/ui_icon/card_<id>_<n>_0.png: the
full card art card_<id>_<n>.png of make-wish-art.py (and make-home-art.py for 1001)
under the detail screen's suffix; and the frames drawn below, the item cells' rarity_common_<k>
among them. Run from the repository root after those two: python3 tools/art/make-cards-art.py"""
import glob, os, re, shutil
from artkit.draw import DYN, ICON, image, save
from artkit.icons import rarity_tag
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
# Each carries the rarity's tag at its bottom left, clear of the figure in the middle.
TAGS = ["n", "nh", "r", "sr", "ssr"]
def tagged(i, W, H, B, x, y, w, h):
    im = image(W, H, frame(COLOURS[i], W, H, B))
    im.alpha_composite(rarity_tag(TAGS[i], w, h), (x, y))
    return im
# drawn at the size the detail screen shows them, so the tag stays crisp
for i, c in enumerate(COLOURS): save(ICON + "rarity_large_%d.png" % i, tagged(i, 452, 572, 18, 10, 516, 80, 40))
# The team member cells: the card art under suffix 2, the medium backgrounds (the
# small ones' colours) and the member frames rarity_total0<5 - rarity>.
for src in sorted(glob.glob(ICON + "card_*.png")):
    m = re.fullmatch(r"card_(\d+)_(\d)\.png", os.path.basename(src))
    if m: shutil.copyfile(src, ICON + "card_%s_%s_2.png" % m.groups())
for i in range(4):
    shutil.copyfile(ICON + "cardbg_small_%d.png" % (i + 1), ICON + "cardbg_medium_%d.png" % i)
    shutil.copyfile(ICON + "cardbg_smallr_%d.png" % (i + 1), ICON + "cardbg_mediumr_%d.png" % i)
for i, c in enumerate(COLOURS): save(ICON + "rarity_total0%d.png" % (4 - i), tagged(i, 206, 290, 7, 4, 259, 52, 26))
# The item frames rarity_common_<5 - rarity> every item cell draws round its picture, at the
# 140 px the buy window shows them.
for i, c in enumerate([(170, 170, 170), (110, 200, 140), (90, 140, 240), (200, 120, 240), (255, 190, 40)]):
    save(ICON + "rarity_common_%d.png" % (4 - i), 160, 160, frame(c, 160, 160, 12))
# The team choice's card slots (suffix 4): an evolved card shows its first picture there.
for src in sorted(glob.glob(ICON + "card_*_1_4.png")):
    shutil.copyfile(src, src[:-len("_1_4.png")] + "_2_4.png")
# The card events screen: the event kind icons phoneicon_0 to 3 (chat, feed, call,
# news) and "talk" for any other kind, a round badge with a white picture each; the heart
# of the star rewards.
def event_badges():
    from artkit.icons import phone_event
    for i, kind in enumerate(("chat", "post", "call", "news")):
        save(ICON + "phoneicon_%d.png" % i, phone_event(kind))
    save(ICON + "talk.png", phone_event("play"))
event_badges()
def heart(S=128, K=4):
    # drawn at the size the lists show it, its edge smoothed over K x K samples a pixel
    def inside(x, y):
        u, v = (x - S / 2) / (S * 0.42), -(y - S / 2) / (S * 0.42) + 0.15
        return (u * u + v * v - 1) ** 3 - u * u * v * v * v <= 0
    def f(x, y):
        n = sum(inside(x + (i + 0.5) / K, y + (j + 0.5) / K) for i in range(K) for j in range(K))
        return (240, 90, 130, round(255 * n / (K * K))) if n else (0, 0, 0, 0)
    return f
save(DYN + "heart.png", 128, 128, heart())
# Evolved pictures the wish art lacks (cards held evolved): the base art stands in.
for icon in sorted(glob.glob(ICON + "card_*_2_3.png")):
    m = re.fullmatch(r"card_(\d+)_2_3\.png", os.path.basename(icon))
    base = ICON + "card_%s_1.png" % m.group(1)
    if not os.path.exists(ICON + "card_%s_2.png" % m.group(1)) and os.path.exists(base):
        for n in (0, 1, 2):
            shutil.copyfile(base, ICON + "card_%s_2_%d.png" % (m.group(1), n))
# The team page's speech bubbles talk_left, talk_middle and talk_right: the box the line sits in,
# its tail pointing up at the member who says it (the three cards stand 205 px apart over it).
def talk_bubble(tail_x, W=640, H=130, T=26, K=4):
    from PIL import Image, ImageDraw
    im = Image.new("RGBA", (W * K, H * K), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    fill, edge = (255, 255, 255, 245), (222, 196, 214, 255)
    d.rounded_rectangle((K, T * K, (W - 1) * K, (H - 1) * K), radius=22 * K, fill=fill, outline=edge, width=2 * K)
    tip, half = (tail_x * K, K), 18 * K
    d.polygon([(tail_x * K - half, (T + 2) * K), tip, (tail_x * K + half, (T + 2) * K)], fill=fill)
    d.line([(tail_x * K - half, (T + 1) * K), tip, (tail_x * K + half, (T + 1) * K)], fill=edge, width=2 * K, joint="curve")
    return im.resize((W, H), Image.LANCZOS)
for name, x in (("left", 115), ("middle", 320), ("right", 525)):
    save(DYN + "talk_%s.png" % name, talk_bubble(x))
