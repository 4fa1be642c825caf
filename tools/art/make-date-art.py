#!/usr/bin/env python3
"""Draws the outings' simple pictures (PNG, no assets from elsewhere) into
content/ui_icon/: the date coin icon_datekey and the outing pictures out_101,
out_102, out_201 and out_202. Run from the repository root:
python3 tools/art/make-date-art.py"""
import math, struct, zlib

OUT = "content/ui_icon/"

def png(name, w, h, px):
    raw = b"".join(b"\0" + bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(OUT + name + ".png", "wb").write(data)

def heart(x, y, cx, cy, r):
    u, v = (x - cx) / r, (cy - y) / r
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0

def coin():
    S = 64; px = []
    for y in range(S):
        for x in range(S):
            d = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
            if d > 30: px.append((0, 0, 0, 0))
            elif d > 26: px.append((214, 140, 60, 255))
            elif heart(x + 0.5, y + 0.5, 32, 30, 15): px.append((235, 90, 130, 255))
            else: px.append((250, 205, 110, 255))
    png("icon_datekey", S, S, px)

def outing(name, sky, ground, mark):
    S = 96; px = []
    for y in range(S):
        for x in range(S):
            d = math.hypot(x + 0.5 - 48, y + 0.5 - 48)
            if d > 46: px.append((0, 0, 0, 0)); continue
            if d > 43: px.append((255, 255, 255, 255)); continue
            if heart(x + 0.5, y + 0.5, 48, 40, 16): px.append(mark + (255,)); continue
            px.append((ground if y > 62 else sky) + (255,))
    png(name, S, S, px)

coin()
outing("out_101", (250, 215, 170), (180, 130, 100), (235, 95, 130))
outing("out_102", (200, 225, 250), (150, 110, 90), (240, 120, 150))
outing("out_201", (190, 200, 240), (110, 120, 160), (120, 140, 230))
outing("out_202", (120, 120, 180), (70, 70, 110), (170, 180, 250))
