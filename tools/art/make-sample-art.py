#!/usr/bin/env python3
"""Draws the sample world's simple pictures (PNG, no assets from elsewhere):
   content/ui/resources/Dynamic/{btn_round,panel_round,login_bg,loading_char}.png
and the 9-slice borders of the two rounded ones in their .sheet.json.
Run from the repository root: python3 tools/art/make-sample-art.py"""
import json, math, struct, zlib

OUT = "content/ui/resources/Dynamic/"

def png(path, w, h, px):
    raw = b"".join(b"\0" + bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)

def rounded(w, h, r, fill, edge, shade):
    px = []
    for y in range(h):
        for x in range(w):
            cx = min(max(x + 0.5, r), w - r); cy = min(max(y + 0.5, r), h - r)
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            a = max(0.0, min(1.0, r - d + 0.5))
            k = 1.0 - shade * (y / h)  # lighter at the top
            c = edge if d > r - 2.5 else tuple(min(255, int(v * k)) for v in fill)
            px.append((c[0], c[1], c[2], int(255 * a)))
    return px

def sheet(name, size, border):
    json.dump({"sprites": [{"name": name, "rect": [0, 0, size, size], "border": [border] * 4}]},
              open(OUT + name + ".sheet.json", "w"), indent=1)

png(OUT + "btn_round.png", 48, 48, rounded(48, 48, 14, (255, 255, 255), (170, 120, 150), 0.18))
sheet("btn_round", 48, 16)
png(OUT + "panel_round.png", 48, 48, rounded(48, 48, 16, (255, 255, 255), (215, 200, 220), 0.06))
sheet("panel_round", 48, 18)

# The login background: a pink-to-lavender sky with a few soft stars.
W, H = 90, 160
stars = [(15, 20, 3), (70, 35, 2), (40, 60, 2.5), (80, 90, 1.5), (12, 110, 2), (55, 130, 3)]
px = []
for y in range(H):
    t = y / (H - 1)
    base = (int(250 - 40 * t), int(205 - 10 * t), int(225 + 20 * t))
    for x in range(W):
        glow = sum(max(0.0, 1 - math.hypot(x - sx, y - sy) / (r * 2.2)) for sx, sy, r in stars)
        px.append(tuple(min(255, int(v + 120 * glow)) for v in base) + (255,))
png(OUT + "login_bg.png", W, H, px)

# A performer's outline for the loading window: a head, hair and a dress.
W, H = 100, 180
px = []
for y in range(H):
    for x in range(W):
        head = math.hypot(x - 50, y - 40) < 24
        hair = math.hypot(x - 50, y - 34) < 29 and y < 48
        dress = 70 < y < 175 and abs(x - 50) < 10 + (y - 70) * 0.35
        if hair: c = (120, 70, 110, 255)
        elif head: c = (250, 225, 210, 255)
        elif dress: c = (235, 120, 160, 255)
        else: c = (0, 0, 0, 0)
        px.append(c)
png(OUT + "loading_char.png", W, H, px)
