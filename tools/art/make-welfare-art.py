#!/usr/bin/env python3
"""Draws the welfare events' pictures (PNG, no assets from elsewhere):
   content/ui_icon/icon_coin13.png  the event coin of the season pass shop (a star coin)
Run from the repository root: python3 tools/art/make-welfare-art.py"""
import math, struct, zlib

def png(path, w, h, px):
    raw = b"".join(b"\0" + bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)

def star_coin(n):
    px = []
    c = n / 2
    for y in range(n):
        for x in range(n):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy)
            a = max(0.0, min(1.0, c - 2 - d + 0.5))
            ang = math.atan2(dy, dx) + math.pi / 2
            # a five-pointed star: the radius swings between the inner and outer points
            k = (math.cos(5 * ang) + 1) / 2
            inside = d < (c * 0.28 + c * 0.32 * k)
            rim = d > c - 8
            col = (250, 250, 255) if inside else (150, 110, 230) if rim else (185, 150, 245)
            px.append(col + (int(255 * a),))
    return px

png("content/ui_icon/icon_coin13.png", 64, 64, star_coin(64))
