#!/usr/bin/env python3
"""Draws the sample camera's three frames content/camera/frame_01.png .. frame_03.png
(640 x 360: a room with a window whose light moves), played by
`zy1 --device camera.source=files:content/camera`. Run from the repository root:
python3 tools/art/make-camera-frames.py"""
from artkit.draw import save


W, H = 640, 360
for n in range(3):
    px = []
    lx = 180 + 140 * n
    for y in range(H):
        for x in range(W):
            if y > 260: c = (150, 120, 100)                      # floor
            elif 120 < x < 300 and 60 < y < 200: c = (190, 220, 245)  # window
            else: c = (225, 210, 200)                              # wall
            glow = max(0.0, 1 - abs(x - lx) / 160.0) * (0.35 if y <= 260 else 0.2)
            px.append(tuple(min(255, int(v + 255 * glow * 0.4)) for v in c) + (255,))
    save("content/camera/frame_%02d.png" % (n + 1), W, H, px)
