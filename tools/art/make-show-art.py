#!/usr/bin/env python3
"""Draws the show screen's simple pictures (PNG, no assets from elsewhere) into
content/ui_icon/: the show coin icon_show, the rank badges entertainment01 to 05,
the stage pictures show_bg_1 to 3 and the difficulty tags img_RankEasy, img_RankNormal
and img_RankHard. Run from the repository root: python3 tools/art/make-show-art.py"""
import math, struct, zlib

OUT = "content/ui_icon/"

def png(name, w, h, px):
    raw = b"".join(b"\0" + bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(OUT + name + ".png", "wb").write(data)

def star(x, y, cx, cy, r):
    a = math.atan2(y - cy, x - cx); d = math.hypot(x - cx, y - cy)
    k = (math.cos(5 * (a + math.pi / 2)) + 1) / 2
    return d < r * (0.45 + 0.55 * k)

def badge(n, fill):
    S = 64; px = []
    for y in range(S):
        for x in range(S):
            d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
            if d > 30: px.append((0, 0, 0, 0)); continue
            c = (255, 255, 255) if d > 27 else fill
            stars = [star(x, y, 32 + (i - (n - 1) / 2) * 11, 34, 8 if n > 3 else 11) for i in range(n)]
            if any(stars): c = (255, 240, 170)
            px.append(c + (255,))
    return S, px

for n, fill in enumerate([(150, 190, 230), (140, 200, 160), (235, 160, 190), (200, 150, 230), (240, 190, 90)], 1):
    S, px = badge(n, fill)
    png("entertainment0%d" % n, S, S, px)

# The show coin: a gold disc with a note.
S = 48; px = []
for y in range(S):
    for x in range(S):
        d = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
        note = (math.hypot(x - 19, y - 31) < 5) or (22 <= x <= 24 and 13 <= y <= 31) or (22 <= x <= 30 and 13 <= y <= 16)
        if d > 22: px.append((0, 0, 0, 0))
        elif note: px.append((170, 110, 30, 255))
        else: px.append((250, 200, 70, 255) if d < 19 else (220, 160, 40, 255))
png("icon_show", S, S, px)

# Stage pictures: a curtain-framed stage with a spotlight, one tint each.
W, H = 95, 100
for i, tint in enumerate([(250, 170, 200), (170, 190, 250), (200, 240, 190)], 1):
    px = []
    for y in range(H):
        for x in range(W):
            curtain = x < 12 or x > W - 13 or y < 10
            light = max(0.0, 1 - math.hypot((x - W / 2) / 30, (y - 70) / 22))
            if curtain: c = (170, 40, 70)
            elif y > 78: c = (120, 80, 60)
            else:
                t = y / H
                c = tuple(min(255, int(v * (0.45 + 0.3 * t) + 160 * light)) for v in tint)
            px.append(c + (255,))
    png("show_bg_%d" % i, W, H, px)

# Difficulty tags.
for name, fill in [("img_RankEasy", (120, 200, 140)), ("img_RankNormal", (240, 180, 80)), ("img_RankHard", (230, 90, 110))]:
    W, H = 60, 40; px = []
    for y in range(H):
        for x in range(W):
            cx = min(max(x + 0.5, 10), W - 10); cy = min(max(y + 0.5, 10), H - 10)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            bar = name == "img_RankEasy" and 26 <= x <= 34 or name != "img_RankEasy" and (18 <= x <= 24 or 36 <= x <= 42)
            if name == "img_RankHard": bar = 14 <= x <= 20 or 27 <= x <= 33 or 40 <= x <= 46
            if d > 10: px.append((0, 0, 0, 0))
            elif bar and 10 <= y <= 30: px.append((255, 255, 255, 255))
            else: px.append(fill + (255,))
    png(name, W, H, px)
